#include "enumeration/NameWidening.h"

#include "common/AnsiCodePage.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ORVANE_WIDEN_SSE2 1
#endif

namespace orvane {
namespace {

// Widens the 16 bytes at from into the 16 units at to; false, writing nothing, when one of
// them is above 0x7F.
#if defined(ORVANE_WIDEN_SSE2)
inline bool WidenAscii16(const char* from, char16_t* to) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    if (_mm_movemask_epi8(chunk) != 0)
        return false;
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi8(chunk, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8), _mm_unpackhi_epi8(chunk, zero));
    return true;
}
#endif

// Widens name into to, which has room for all of it; false when it is not all ASCII.
bool WidenAscii(std::string_view name, char16_t* to) {
    const char* from = name.data();
    const std::size_t length = name.size();
    std::size_t i = 0;
#if defined(ORVANE_WIDEN_SSE2)
    if (length >= 16) {
        for (; i + 16 <= length; i += 16)
            if (!WidenAscii16(from + i, to + i))
                return false;
        // The tail as one more step over the last 16 bytes, overlapping bytes already done.
        return i == length || WidenAscii16(from + length - 16, to + length - 16);
    }
#endif
    for (; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(from[i]);
        if (byte >= 0x80)
            return false;
        to[i] = char16_t(byte);
    }
    return true;
}

} // namespace

std::size_t WidenNextName(std::string_view rest, Text& out) {
    const void* nul = std::memchr(rest.data(), 0, rest.size());
    const std::size_t length =
        nul == nullptr ? rest.size() : std::size_t(static_cast<const char*>(nul) - rest.data());
    const std::string_view name = rest.substr(0, length);
    // One resize to the exact length: names of one length, as most are, fill nothing.
    out.resize(length);
    if (!WidenAscii(name, out.data()))
        AssignFromAnsi(name, out);
    return length;
}

} // namespace orvane
