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

// ASCII that needs no escaping: no control character (tab, line feed and carriage return among
// them) and no backslash. Other control characters need none either, but are rare enough to
// take the general path.
bool IsPlainByte(unsigned char byte) {
    return byte >= 0x20 && byte < 0x80 && byte != '\\';
}

#if defined(ORVANE_REPORT_SSE2)
// A mask with a bit set for each of the 16 bytes at at that is not plain (or an '@').
template <bool WithAt> int UnplainMask(const char* at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    // Compared as signed bytes, those of 0x80 and above are below 0x20 too.
    __m128i unplain = _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)),
                                   _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')));
    if constexpr (WithAt)
        unplain = _mm_or_si128(unplain, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('@')));
    return _mm_movemask_epi8(unplain);
}
#endif

template <bool WithAt> bool IsPlain(std::string_view bytes) {
    const char* at = bytes.data();
    std::size_t left = bytes.size();
#if defined(ORVANE_REPORT_SSE2)
    if (left >= 16) {
        for (; left >= 16; at += 16, left -= 16) {
            if (UnplainMask<WithAt>(at) != 0)
                return false;
        }
        // The tail as one more step over the last 16 bytes, overlapping bytes already checked.
        return left == 0 || UnplainMask<WithAt>(at + left - 16) == 0;
    }
#endif
    for (; left > 0; ++at, --left) {
        if (!IsPlainByte(static_cast<unsigned char>(*at)) || (WithAt && *at == '@'))
            return false;
    }
    return true;
}

#if defined(ORVANE_REPORT_SSE2)
void Store16(const __m128i bytes, char* to) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), bytes);
}

void Store16(const __m128i bytes, char16_t* to) {
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8), _mm_unpackhi_epi8(bytes, zero));
}
#endif

template <typename Char> bool PutPlain(std::string_view bytes, Char* to) {
    const char* from = bytes.data();
    std::size_t left = bytes.size();
#if defined(ORVANE_REPORT_SSE2)
    if (left >= 16) {
        const auto step = [&](const char* bytesAt, Char* unitsAt) {
            if (UnplainMask<true>(bytesAt) != 0)
                return false;
            Store16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytesAt)), unitsAt);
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
        *to++ = Char(static_cast<unsigned char>(c));
    }
    return true;
}

void AppendWidened(std::string_view bytes, Text& out) {
    const std::size_t start = out.size();
    out.resize(start + bytes.size());
    WidenAscii(bytes, out.data() + start);
}

} // namespace

bool IsPlainAscii(std::string_view bytes) {
    return IsPlain<false>(bytes);
}

bool IsPlainAsciiWithoutAt(std::string_view bytes) {
    return IsPlain<true>(bytes);
}

void WidenAscii(std::string_view ascii, char16_t* to) {
    const char* from = ascii.data();
    std::size_t left = ascii.size();
#if defined(ORVANE_REPORT_SSE2)
    if (left >= 16) {
        const auto widen16 = [](const char* bytesAt, char16_t* unitsAt) {
            const __m128i zero = _mm_setzero_si128();
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytesAt));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(unitsAt), _mm_unpacklo_epi8(bytes, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(unitsAt + 8),
                             _mm_unpackhi_epi8(bytes, zero));
        };
        for (; left >= 16; from += 16, to += 16, left -= 16)
            widen16(from, to);
        // The tail as one more step over the last 16 bytes, writing units already written.
        if (left != 0)
            widen16(from + left - 16, to + left - 16);
        return;
    }
#endif
    for (; left > 0; --left)
        *to++ = char16_t(static_cast<unsigned char>(*from++));
}

bool PutPlainAsciiWithoutAt(std::string_view bytes, char* to) {
    return PutPlain(bytes, to);
}

bool PutPlainAsciiWithoutAt(std::string_view bytes, char16_t* to) {
    return PutPlain(bytes, to);
}

void AppendAnsiAsUtf8(std::string_view bytes, std::string& out) {
    if (IsPlainAscii(bytes))
        out.append(bytes);
    else
        AppendUtf8(FromAnsi(bytes), out);
}

void AppendAnsiAsText(std::string_view bytes, Text& out) {
    if (IsPlainAscii(bytes))
        AppendWidened(bytes, out);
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
        AppendWidened(bytes, out);
    else
        AppendEscaped(FromAnsi(bytes), out);
}

} // namespace orvane
