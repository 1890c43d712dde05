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

// The name at the start of rest: its length, and whether all its bytes are ASCII.
struct NameExtent {
    std::size_t Length;
    bool Ascii;
};

NameExtent ScalarExtent(const unsigned char* bytes, std::size_t from, std::size_t count,
                        bool ascii) {
    std::size_t i = from;
    for (; i < count && bytes[i] != 0; ++i)
        ascii = ascii && bytes[i] < 0x80;
    return {i, ascii};
}

NameExtent FindExtent(std::string_view rest) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(rest.data());
    const std::size_t count = rest.size();
    std::size_t i = 0;
#if defined(ORVANE_WIDEN_SSE2)
    // Names are short: a few 16-byte steps beat a call to memchr.
    const __m128i zero = _mm_setzero_si128();
    unsigned high = 0;
    for (; i + 16 <= count; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const unsigned nuls = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, zero)));
        const unsigned bits = unsigned(_mm_movemask_epi8(chunk));
        if (nuls != 0) {
            // Only bytes before the NUL count.
            high |= bits & ((nuls & (0u - nuls)) - 1);
            return {i + std::size_t(std::countr_zero(nuls)), high == 0};
        }
        high |= bits;
    }
    return ScalarExtent(bytes, i, count, high == 0);
#else
    return ScalarExtent(bytes, i, count, true);
#endif
}

// Widens the length ASCII bytes at from into the units at to.
void WidenAscii(const char* from, std::size_t length, char16_t* to) {
    std::size_t i = 0;
#if defined(ORVANE_WIDEN_SSE2)
    const __m128i zero = _mm_setzero_si128();
    const auto widen16 = [&](std::size_t at) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at + 8), _mm_unpackhi_epi8(chunk, zero));
    };
    if (length >= 16) {
        for (; i + 16 <= length; i += 16)
            widen16(i);
        // The tail as one more step over the last 16 bytes, overlapping bytes already done.
        if (i != length)
            widen16(length - 16);
        return;
    }
#endif
    for (; i < length; ++i)
        to[i] = char16_t(static_cast<unsigned char>(from[i]));
}

} // namespace

std::size_t WidenNextName(std::string_view rest, Text& out) {
    const NameExtent extent = FindExtent(rest);
    const std::string_view name = rest.substr(0, extent.Length);
    if (!extent.Ascii) {
        AssignFromAnsi(name, out);
        return extent.Length;
    }
    // One resize to the exact length: names of one length, as most are, fill nothing.
    out.resize(extent.Length);
    WidenAscii(name.data(), extent.Length, out.data());
    return extent.Length;
}

} // namespace orvane
