#include "common/ByteScan.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ORVANE_SSE2 1
#endif

namespace orvane {
namespace {

// ASCII that no escaping changes (IsPlainAscii).
bool IsPlainByte(unsigned char byte) {
    return byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '"';
}

bool FoldedEndsAt(const char16_t* units, std::size_t p, std::size_t span, char16_t first,
                  char16_t last) {
    return (units[p] | 0x20) == (first | 0x20) && (units[p + span - 1] | 0x20) == (last | 0x20);
}

#if defined(ORVANE_SSE2)
__m128i Load(const void* at) {
    return _mm_loadu_si128(static_cast<const __m128i*>(at));
}

unsigned Mask(__m128i bytes) {
    return static_cast<unsigned>(_mm_movemask_epi8(bytes));
}

// A mask with a bit set for each of the 16 bytes at at that is not plain (or an '@').
template <bool WithAt> unsigned UnplainMask(const char* at) {
    const __m128i bytes = Load(at);
    // Compared as signed bytes, those of 0x80 and above are below 0x20 too.
    __m128i unplain = _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)),
                                   _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')));
    unplain = _mm_or_si128(unplain, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7F)));
    unplain = _mm_or_si128(unplain, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')));
    if constexpr (WithAt)
        unplain = _mm_or_si128(unplain, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('@')));
    return Mask(unplain);
}
#endif

} // namespace

namespace scalar {

std::size_t CountZeroBytes(const std::uint8_t* bytes, std::size_t count) {
    return static_cast<std::size_t>(std::count(bytes, bytes + count, std::uint8_t(0)));
}

std::size_t FindZeroBytes(const std::uint8_t* bytes, std::size_t count, std::uint32_t* positions,
                          std::size_t most) {
    std::size_t found = 0;
    for (std::size_t i = 0; i < count && found < most; ++i)
        if (bytes[i] == 0)
            positions[found++] = static_cast<std::uint32_t>(i);
    return found;
}

NameExtent FindNameExtent(std::string_view rest) {
    bool ascii = true;
    std::size_t i = 0;
    for (; i < rest.size() && rest[i] != '\0'; ++i)
        ascii = ascii && static_cast<unsigned char>(rest[i]) < 0x80;
    return {i, ascii};
}

void WidenAscii(const char* from, std::size_t length, char16_t* to) {
    for (std::size_t i = 0; i < length; ++i)
        to[i] = static_cast<char16_t>(static_cast<unsigned char>(from[i]));
}

bool IsPlainAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return IsPlainByte(static_cast<unsigned char>(c)); });
}

bool PutPlainAsciiWithoutAt(std::string_view bytes, char* to) {
    for (const char c : bytes) {
        if (!IsPlainByte(static_cast<unsigned char>(c)) || c == '@')
            return false;
        *to++ = c;
    }
    return true;
}

std::size_t FindFoldedEnds(const char16_t* units, std::size_t from, std::size_t lastStart,
                           std::size_t span, char16_t first, char16_t last) {
    for (std::size_t p = from; p <= lastStart; ++p)
        if (FoldedEndsAt(units, p, span, first, last))
            return p;
    return lastStart + 1;
}

} // namespace scalar

#if !defined(ORVANE_SSE2)

std::size_t CountZeroBytes(const std::uint8_t* bytes, std::size_t count) {
    return scalar::CountZeroBytes(bytes, count);
}
std::size_t FindZeroBytes(const std::uint8_t* bytes, std::size_t count, std::uint32_t* positions,
                          std::size_t most) {
    return scalar::FindZeroBytes(bytes, count, positions, most);
}
NameExtent FindNameExtent(std::string_view rest) {
    return scalar::FindNameExtent(rest);
}
void WidenAscii(const char* from, std::size_t length, char16_t* to) {
    scalar::WidenAscii(from, length, to);
}
bool IsPlainAscii(std::string_view bytes) {
    return scalar::IsPlainAscii(bytes);
}
bool PutPlainAsciiWithoutAt(std::string_view bytes, char* to) {
    return scalar::PutPlainAsciiWithoutAt(bytes, to);
}
std::size_t FindFoldedEnds(const char16_t* units, std::size_t from, std::size_t lastStart,
                           std::size_t span, char16_t first, char16_t last) {
    return scalar::FindFoldedEnds(units, from, lastStart, span, first, last);
}

#else

std::size_t CountZeroBytes(const std::uint8_t* bytes, std::size_t count) {
    std::size_t zeros = 0;
    std::size_t i = 0;
    const __m128i zero = _mm_setzero_si128();
    const auto zerosAt = [&](std::size_t at) { return _mm_cmpeq_epi8(Load(bytes + at), zero); };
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
        zeros += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
    }
    return zeros + scalar::CountZeroBytes(bytes + i, count - i);
}

std::size_t FindZeroBytes(const std::uint8_t* bytes, std::size_t count, std::uint32_t* positions,
                          std::size_t most) {
    std::size_t found = 0;
    std::size_t i = 0;
    // Names are tens of bytes long: most 16-byte steps hold no NUL, or one.
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16) {
        for (unsigned mask = Mask(_mm_cmpeq_epi8(Load(bytes + i), zero)); mask != 0;
             mask &= mask - 1) {
            if (found == most)
                return found;
            positions[found++] =
                static_cast<std::uint32_t>(i + static_cast<std::size_t>(std::countr_zero(mask)));
        }
    }
    for (; i < count && found < most; ++i)
        if (bytes[i] == 0)
            positions[found++] = static_cast<std::uint32_t>(i);
    return found;
}

NameExtent FindNameExtent(std::string_view rest) {
    const char* bytes = rest.data();
    const std::size_t count = rest.size();
    // Names are short: a few 16-byte steps beat a call to memchr.
    const __m128i zero = _mm_setzero_si128();
    unsigned high = 0;
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m128i chunk = Load(bytes + i);
        const unsigned nuls = Mask(_mm_cmpeq_epi8(chunk, zero));
        const unsigned bits = Mask(chunk);
        if (nuls != 0) {
            // Only bytes before the NUL count.
            high |= bits & ((nuls & (0u - nuls)) - 1);
            return {i + static_cast<std::size_t>(std::countr_zero(nuls)), high == 0};
        }
        high |= bits;
    }
    const NameExtent tail = scalar::FindNameExtent(rest.substr(i));
    return {i + tail.Length, high == 0 && tail.Ascii};
}

void WidenAscii(const char* from, std::size_t length, char16_t* to) {
    if (length < 16) {
        scalar::WidenAscii(from, length, to);
        return;
    }
    const __m128i zero = _mm_setzero_si128();
    const auto widen16 = [&](std::size_t at) {
        const __m128i chunk = Load(from + at);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at + 8), _mm_unpackhi_epi8(chunk, zero));
    };
    std::size_t i = 0;
    for (; i + 16 <= length; i += 16)
        widen16(i);
    // The tail as one more step over the last 16 bytes, overlapping bytes already done.
    if (i != length)
        widen16(length - 16);
}

bool IsPlainAscii(std::string_view bytes) {
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    if (left < 16)
        return scalar::IsPlainAscii(bytes);
    for (; left >= 16; at += 16, left -= 16) {
        if (UnplainMask<false>(at) != 0)
            return false;
    }
    // The tail as one more step over the last 16 bytes, overlapping bytes already checked.
    return left == 0 || UnplainMask<false>(at + left - 16) == 0;
}

bool PutPlainAsciiWithoutAt(std::string_view bytes, char* to) {
    const char* from = bytes.data();
    std::size_t left = bytes.size();
    if (left < 16)
        return scalar::PutPlainAsciiWithoutAt(bytes, to);
    const auto step = [](const char* bytesAt, char* toAt) {
        if (UnplainMask<true>(bytesAt) != 0)
            return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(toAt), Load(bytesAt));
        return true;
    };
    for (; left >= 16; from += 16, to += 16, left -= 16) {
        if (!step(from, to))
            return false;
    }
    // The tail as one more step over the last 16 bytes, overlapping those already done.
    return left == 0 || step(from + left - 16, to + left - 16);
}

std::size_t FindFoldedEnds(const char16_t* units, std::size_t from, std::size_t lastStart,
                           std::size_t span, char16_t first, char16_t last) {
    // Sixteen places a step, eight in each half.
    const __m128i caseBit = _mm_set1_epi16(0x20);
    const __m128i firsts = _mm_set1_epi16(static_cast<short>(first | 0x20));
    const __m128i lasts = _mm_set1_epi16(static_cast<short>(last | 0x20));
    const auto fits = [&](std::size_t at) {
        const __m128i head = Load(units + at);
        const __m128i tail = Load(units + at + span - 1);
        return _mm_and_si128(_mm_cmpeq_epi16(_mm_or_si128(head, caseBit), firsts),
                             _mm_cmpeq_epi16(_mm_or_si128(tail, caseBit), lasts));
    };
    std::size_t p = from;
    for (; p + 16 <= lastStart + 1; p += 16) {
        const unsigned mask = Mask(fits(p)) | Mask(fits(p + 8)) << 16;
        if (mask != 0)
            return p + static_cast<std::size_t>(std::countr_zero(mask)) / 2; // two bits a place
    }
    return scalar::FindFoldedEnds(units, p, lastStart, span, first, last);
}

#endif

} // namespace orvane
