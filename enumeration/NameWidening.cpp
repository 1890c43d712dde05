#include "enumeration/NameWidening.h"

#include "common/AnsiCodePage.h"

#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ORVANE_WIDEN_SSE2 1
#endif

namespace orvane {
namespace {

// Widens bytes into out, which holds room for them; false at the first byte above 0x7F.
bool WidenAscii(const unsigned char* bytes, std::size_t count, char16_t* out) {
    std::size_t i = 0;
#if defined(ORVANE_WIDEN_SSE2)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        if (_mm_movemask_epi8(chunk) != 0)
            return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(chunk, zero));
    }
    // The tail as one more step over the last 16 bytes, which overlaps bytes already done.
    if (i < count && count >= 16) {
        const std::size_t last = count - 16;
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + last));
        if (_mm_movemask_epi8(chunk) != 0)
            return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + last), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + last + 8),
                         _mm_unpackhi_epi8(chunk, zero));
        return true;
    }
#endif
    for (; i < count; ++i) {
        if (bytes[i] >= 0x80)
            return false;
        out[i] = char16_t(bytes[i]);
    }
    return true;
}

} // namespace

void WidenName(std::string_view bytes, Text& out) {
    out.resize(bytes.size());
    if (!WidenAscii(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out.data()))
        AssignFromAnsi(bytes, out);
}

} // namespace orvane
