#include "common/Utf8.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace orvane {
namespace {

// Windows-1252 for the bytes 0x80..0x9F; the five bytes it leaves undefined keep their own
// code points, as the system's own conversion does.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t Cp1252(unsigned char byte) {
    return (byte >= 0x80 && byte <= 0x9F) ? Cp1252High[byte - 0x80] : char16_t(byte);
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence that starts at p (at most end - p bytes), or 0.
std::size_t ValidSequenceLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char lead = p[0];
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (std::size_t(end - p) < length || p[1] < low || p[1] > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!IsContinuation(p[i]))
            return 0;
    return length;
}

void AppendCodePoint(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

} // namespace

void AppendUtf8(std::u16string_view text, std::string& out) {
    out.reserve(out.size() + text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit < 0x80) {
            out.push_back(char(unit));
        } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() &&
                   text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            AppendCodePoint(0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00),
                            out);
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendCodePoint(0xFFFD, out);
        } else {
            AppendCodePoint(unit, out);
        }
    }
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    AppendUtf8(text, out);
    return out;
}

void AssignFromUtf8(std::string_view bytes, Text& out) {
    // Every byte gives at most one UTF-16 unit, so one resize covers the worst case.
    out.resize(bytes.size());
    char16_t* dest = out.data();
    auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        // ASCII fast path, eight bytes at a time.
        while (end - p >= 8) {
            std::uint64_t chunk;
            std::memcpy(&chunk, p, 8);
            if (chunk & 0x8080808080808080ull)
                break;
            for (int i = 0; i < 8; ++i)
                dest[i] = char16_t(p[i]);
            dest += 8;
            p += 8;
        }
        if (p == end)
            break;
        const unsigned char lead = *p;
        if (lead < 0x80) {
            *dest++ = char16_t(lead);
            ++p;
            continue;
        }
        const std::size_t length = ValidSequenceLength(p, end);
        if (length == 0) {
            *dest++ = Cp1252(lead);
            ++p;
            continue;
        }
        char32_t cp = lead & (0xFF >> (length + 1));
        for (std::size_t i = 1; i < length; ++i)
            cp = (cp << 6) | (p[i] & 0x3F);
        p += length;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            *dest++ = char16_t(0xD800 + (cp >> 10));
            *dest++ = char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            *dest++ = char16_t(cp);
        }
    }
    out.resize(std::size_t(dest - out.data()));
}

Text FromUtf8(std::string_view bytes) {
    Text out;
    AssignFromUtf8(bytes, out);
    return out;
}

} // namespace orvane
