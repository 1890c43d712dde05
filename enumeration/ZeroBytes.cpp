#include "enumeration/ZeroBytes.h"

#include <algorithm>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ORVANE_ZERO_BYTES_SSE2 1
#endif

namespace orvane {

std::size_t CountZeroBytes(const std::uint8_t* bytes, std::size_t count) {
    std::size_t zeros = 0;
    std::size_t i = 0;
#if defined(ORVANE_ZERO_BYTES_SSE2)
    const __m128i zero = _mm_setzero_si128();
    const std::size_t whole = count - count % 16;
    while (i < whole) {
        // Sixteen byte-wide counters, summed before any can pass 255.
        __m128i counters = zero;
        const std::size_t stop = std::min(whole, i + 255 * 16);
        for (; i < stop; i += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
            counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(chunk, zero));
        }
        const __m128i sums = _mm_sad_epu8(counters, zero);
        zeros += std::size_t(_mm_cvtsi128_si32(sums)) + std::size_t(_mm_extract_epi16(sums, 4));
    }
#endif
    for (; i < count; ++i)
        zeros += bytes[i] == 0;
    return zeros;
}

} // namespace orvane
