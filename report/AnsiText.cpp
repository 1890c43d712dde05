#include "report/AnsiText.h"

#include "common/AnsiCodePage.h"
#include "common/Escaping.h"
#include "common/Utf8.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ORVANE_REPORT_SSE2 1
#endif

namespace orvane {
namespace {

// ASCII that no escaping changes in any output: no control character, no DEL, no backslash and
// no double quote (which the table escapes). A quote is plain in a name listing, but rare
// enough to take the general path.
bool IsPlainByte(unsigned char byte) {
    return byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '"';
}

#if defined(ORVANE_REPORT_SSE2)
// A mask with a bit set for each of the 16 bytes at at that is not plain (or an '@').
template <bool WithAt> int UnplainMask(const char* at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    // Compared as signed bytes, those of 0x80 and above are below 0x20 too.
    __m128i unplain = _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)),
                                   _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')));
    unplain = _mm_or_si128(unplain, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7F)));
    unplain = _mm_or_si128(unplain, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')));
    if constexpr (WithAt)
        unplain = _mm_or_si128(unplain, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('@')));
    return _mm_movemask_epi8(unplain);
}
#endif

bool PutPlain(std::string_view bytes, char* to) {
    const char* from = bytes.data();
    std::size_t left = bytes.size();
#if defined(ORVANE_REPORT_SSE2)
    if (left >= 16) {
        const auto step = [&](const char* bytesAt, char* toAt) {
            if (UnplainMask<true>(bytesAt) != 0)
                return false;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(toAt),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytesAt)));
            return true;
        };
        for (; left >= 16; from += 16, to += 16, left -= 16) {
            if (!step(from, to))
                return false;
        }
        // The tail as one more step over the last 16 bytes, overlapping those already done.
        return left == 0 || step(from + left - 16, to + left - 16);
    }
#endif
    for (; left > 0; --left) {
        const char c = *from++;
        if (!IsPlainByte(static_cast<unsigned char>(c)) || c == '@')
            return false;
        *to++ = c;
    }
    return true;
}

} // namespace

bool IsPlainAscii(std::string_view bytes) {
    const char* at = bytes.data();
    std::size_t left = bytes.size();
#if defined(ORVANE_REPORT_SSE2)
    if (left >= 16) {
        for (; left >= 16; at += 16, left -= 16) {
            if (UnplainMask<false>(at) != 0)
                return false;
        }
        // The tail as one more step over the last 16 bytes, overlapping bytes already checked.
        return left == 0 || UnplainMask<false>(at + left - 16) == 0;
    }
#endif
    for (; left > 0; ++at, --left) {
        if (!IsPlainByte(static_cast<unsigned char>(*at)))
            return false;
    }
    return true;
}

bool PutPlainAsciiWithoutAt(std::string_view bytes, char* to) {
    return PutPlain(bytes, to);
}

void AppendEscapedAnsiAsUtf8(std::string_view bytes, std::string& out, QuoteRule quotes) {
    if (IsPlainAscii(bytes))
        out.append(bytes);
    else
        AppendUtf8(Escaped(FromAnsi(bytes), quotes), out);
}

} // namespace orvane
