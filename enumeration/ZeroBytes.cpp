#include "enumeration/ZeroBytes.h"

#include <algorithm>
#include <bit>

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
    const auto zerosAt = [&](std::size_t at) {
        return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at)), zero);
    };
    // 64 bytes a step into two sets of sixteen byte-wide counters. A step adds at most 2 to a
    // counter, so they are summed after 127 steps, before any can pass 255.
    const std::size_t whole = count - count % 64;
    while (i < whole) {
        __m128i low = zero;
        __m128i high = zero;
        const std::size_t stop = std::min(whole, i + 127 * 64);
        for (; i < stop; i += 64) {
            low = _mm_sub_epi8(low, _mm_add_epi8(zerosAt(i), zerosAt(i + 16)));
            high = _mm_sub_epi8(high, _mm_add_epi8(zerosAt(i + 32), zerosAt(i + 48)));
        }
        const __m128i sums = _mm_add_epi64(_mm_sad_epu8(low, zero), _mm_sad_epu8(high, zero));
        zeros += std::size_t(_mm_cvtsi128_si32(sums)) + std::size_t(_mm_extract_epi16(sums, 4));
    }
#endif
    for (; i < count; ++i)
        zeros += bytes[i] == 0;
    return zeros;
}

std::size_t FindZeroBytes(const std::uint8_t* bytes, std::size_t count, std::uint32_t* positions,
                          std::size_t most) {
    std::size_t found = 0;
    std::size_t i = 0;
#if defined(ORVANE_ZERO_BYTES_SSE2)
    // Names are tens of bytes long: most 16-byte steps hold no NUL, or one.
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16) {
        unsigned mask = unsigned(_mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i)), zero)));
        for (; mask != 0; mask &= mask - 1) {
            if (found == most)
                return found;
            positions[found++] = std::uint32_t(i + std::size_t(std::countr_zero(mask)));
        }
    }
#endif
    for (; i < count && found < most; ++i)
        if (bytes[i] == 0)
            positions[found++] = std::uint32_t(i);
    return found;
}

} // namespace orvane
