#include "enumeration/NameWidening.h"

#include "common/AnsiCodePage.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ORVANE_WIDEN_SSE2 1
#endif

namespace orvane {
namespace {

std::size_t NameLength(std::string_view rest) {
    const void* nul = std::memchr(rest.data(), 0, rest.size());
    return nul == nullptr ? rest.size() : std::size_t(static_cast<const char*>(nul) - rest.data());
}

// Makes room for units [0, needed) in out; growth is geometric, so a long name costs linear time.
void Room(Text& out, std::size_t needed) {
    if (out.size() < needed)
        out.resize(needed < out.size() * 2 ? out.size() * 2 : needed);
}

std::size_t WidenOther(std::string_view rest, Text& out) {
    const std::size_t length = NameLength(rest);
    AssignFromAnsi(rest.substr(0, length), out);
    return length;
}

} // namespace

std::size_t WidenNextName(std::string_view rest, Text& out) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(rest.data());
    const std::size_t count = rest.size();
    std::size_t i = 0;
#if defined(ORVANE_WIDEN_SSE2)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const unsigned nuls = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, zero)));
        const unsigned high = unsigned(_mm_movemask_epi8(chunk));
        // Bytes above 0x7F before the name's end: not ASCII.
        if ((nuls == 0 ? high : high & ((nuls & (0u - nuls)) - 1)) != 0)
            return WidenOther(rest, out);
        Room(out, i + 16);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out.data() + i),
                         _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out.data() + i + 8),
                         _mm_unpackhi_epi8(chunk, zero));
        if (nuls != 0) {
            const std::size_t length = i + std::size_t(std::countr_zero(nuls));
            out.resize(length);
            return length;
        }
    }
#endif
    for (; i < count && bytes[i] != 0; ++i) {
        if (bytes[i] >= 0x80)
            return WidenOther(rest, out);
        Room(out, i + 1);
        out[i] = char16_t(bytes[i]);
    }
    out.resize(i);
    return i;
}

} // namespace orvane
