#include "report/AnsiText.h"

#include "common/AnsiCodePage.h"
#include "common/Utf8.h"
#include "report/LineEscaping.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ORVANE_REPORT_SSE2 1
#endif

namespace orvane {
namespace {

bool IsPlainByte(unsigned char byte) {
    return byte < 0x80 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\\';
}

#if defined(ORVANE_REPORT_SSE2)
// A mask with a bit set for each of the 16 bytes at at that is not plain.
int UnplainMask(const char* at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')),
                                                      _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))),
                                         _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                                      _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))));
    // The sign bit of each byte marks those of 0x80 and above.
    return _mm_movemask_epi8(_mm_or_si128(bytes, special));
}
#endif

void WidenAscii(std::string_view bytes, Text& out) {
    const std::size_t start = out.size();
    out.resize(start + bytes.size());
    char16_t* to = out.data() + start;
    for (const char c : bytes)
        *to++ = char16_t(static_cast<unsigned char>(c));
}

} // namespace

bool IsPlainAscii(std::string_view bytes) {
    const char* at = bytes.data();
    std::size_t left = bytes.size();
#if defined(ORVANE_REPORT_SSE2)
    if (left >= 16) {
        for (; left >= 16; at += 16, left -= 16) {
            if (UnplainMask(at) != 0)
                return false;
        }
        // The tail as one more step over the last 16 bytes, overlapping bytes already checked.
        return left == 0 || UnplainMask(at + left - 16) == 0;
    }
#endif
    for (; left > 0; ++at, --left) {
        if (!IsPlainByte(static_cast<unsigned char>(*at)))
            return false;
    }
    return true;
}

void AppendAnsiAsUtf8(std::string_view bytes, std::string& out) {
    if (IsPlainAscii(bytes))
        out.append(bytes);
    else
        AppendUtf8(FromAnsi(bytes), out);
}

void AppendAnsiAsText(std::string_view bytes, Text& out) {
    if (IsPlainAscii(bytes))
        WidenAscii(bytes, out);
    else
        out += FromAnsi(bytes);
}

void AppendEscapedAnsiAsUtf8(std::string_view bytes, std::string& out) {
    if (IsPlainAscii(bytes))
        out.append(bytes);
    else
        AppendEscaped(ToUtf8(FromAnsi(bytes)), out);
}

void AppendEscapedAnsiAsText(std::string_view bytes, Text& out) {
    if (IsPlainAscii(bytes))
        WidenAscii(bytes, out);
    else
        AppendEscaped(FromAnsi(bytes), out);
}

} // namespace orvane
