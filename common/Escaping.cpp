#include "common/Escaping.h"

namespace orvane {
namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

bool IsFormatCharacter(char32_t c) {
    return c == 0x061C || (c >= 0x200B && c <= 0x200F) || c == 0x2028 || c == 0x2029 ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// Appends the escape of c, which needs one, as ASCII to any string type.
template <typename Out> void AppendEscapeOf(char32_t c, Out& out) {
    using Char = typename Out::value_type;
    out.push_back(Char('\\'));
    switch (c) {
    case U'\t':
        out.push_back(Char('t'));
        return;
    case U'\n':
        out.push_back(Char('n'));
        return;
    case U'\r':
        out.push_back(Char('r'));
        return;
    case U'\\':
        out.push_back(Char('\\'));
        return;
    default:
        break;
    }
    if (c < 0x80) {
        out.push_back(Char('x'));
        out.push_back(Char(HexDigits[(c >> 4) & 0xF]));
        out.push_back(Char(HexDigits[c & 0xF]));
        return;
    }
    out.push_back(Char('u'));
    out.push_back(Char('{'));
    for (int shift = 12; shift >= 0; shift -= 4)
        out.push_back(Char(HexDigits[(c >> shift) & 0xF]));
    out.push_back(Char('}'));
}

void AppendHexByte(unsigned char byte, std::string& out) {
    out.push_back('\\');
    out.push_back('x');
    out.push_back(HexDigits[byte >> 4]);
    out.push_back(HexDigits[byte & 0xF]);
}

// The length of the valid UTF-8 sequence at the start of bytes, with its character in c, or 0
// when the first byte starts none (overlong forms, surrogates and values past U+10FFFF are not
// valid).
std::size_t DecodeUtf8(std::string_view bytes, char32_t& c) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        c = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
        least = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((at(i) & 0xC0u) != 0x80u)
            return 0;
        value = (value << 6) | (at(i) & 0x3Fu);
    }
    if (value < least || value > 0x10FFFF || IsSurrogate(value))
        return 0;
    c = value;
    return length;
}

} // namespace

bool NeedsEscape(char32_t c, QuoteRule quotes) {
    if (c < 0x20 || c == 0x7F || c == U'\\')
        return true;
    if (c == U'"')
        return quotes == QuoteRule::AsHex;
    if (c < 0x80)
        return false;
    return c <= 0x9F || IsFormatCharacter(c) || IsSurrogate(c);
}

void AppendEscaped(std::u16string_view text, Text& out, QuoteRule quotes) {
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        std::size_t units = 1;
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // A pair stands for a character past U+FFFF, none of which is escaped.
            ++i;
            continue;
        }
        if (!NeedsEscape(c, quotes))
            continue;
        out.append(text.data() + plainFrom, i - plainFrom);
        AppendEscapeOf(c, out);
        plainFrom = i + units;
    }
    out.append(text.data() + plainFrom, text.size() - plainFrom);
}

Text Escaped(std::u16string_view text, QuoteRule quotes) {
    Text out;
    AppendEscaped(text, out, quotes);
    return out;
}

namespace {

// The value of the upper-case hexadecimal digits, as the escapes write them, or -1.
int HexValue(std::u16string_view digits) {
    int value = 0;
    for (const char16_t digit : digits) {
        int nibble = 0;
        if (digit >= u'0' && digit <= u'9')
            nibble = digit - u'0';
        else if (digit >= u'A' && digit <= u'F')
            nibble = digit - u'A' + 10;
        else
            return -1;
        value = value * 16 + nibble;
    }
    return value;
}

// The character of the complete escape at the start of rest, which begins with a backslash,
// and its length; a length of 0 when it starts none.
std::size_t UnescapeAt(std::u16string_view rest, char16_t& c) {
    if (rest.size() < 2)
        return 0;
    switch (rest[1]) {
    case u'\\':
        c = u'\\';
        return 2;
    case u't':
        c = u'\t';
        return 2;
    case u'n':
        c = u'\n';
        return 2;
    case u'r':
        c = u'\r';
        return 2;
    case u'x': {
        // Only characters below U+0080 are written as \xHH.
        const int value = rest.size() >= 4 ? HexValue(rest.substr(2, 2)) : -1;
        if (value < 0 || value >= 0x80)
            return 0;
        c = static_cast<char16_t>(value);
        return 4;
    }
    case u'u': {
        if (rest.size() < 8 || rest[2] != u'{' || rest[7] != u'}')
            return 0;
        const int value = HexValue(rest.substr(3, 4));
        if (value < 0)
            return 0;
        c = static_cast<char16_t>(value);
        return 8;
    }
    default:
        return 0;
    }
}

} // namespace

Text Unescaped(std::u16string_view text) {
    Text out;
    out.reserve(text.size());
    std::size_t plainFrom = 0;
    for (std::size_t i = text.find(u'\\'); i != std::u16string_view::npos;
         i = text.find(u'\\', i)) {
        char16_t c = 0;
        const std::size_t length = UnescapeAt(text.substr(i), c);
        if (length == 0) {
            ++i;
            continue;
        }
        out.append(text.data() + plainFrom, i - plainFrom);
        out.push_back(c);
        i += length;
        plainFrom = i;
    }
    out.append(text.data() + plainFrom, text.size() - plainFrom);
    return out;
}

void AppendEscapedBytes(std::string_view bytes, std::string& out, QuoteRule quotes) {
    std::size_t plainFrom = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(bytes.substr(i), c);
        if (length != 0 && !NeedsEscape(c, quotes)) {
            i += length;
            continue;
        }
        out.append(bytes.data() + plainFrom, i - plainFrom);
        if (length == 0) {
            AppendHexByte(static_cast<unsigned char>(bytes[i]), out);
            i += 1;
        } else {
            AppendEscapeOf(c, out);
            i += length;
        }
        plainFrom = i;
    }
    out.append(bytes.data() + plainFrom, bytes.size() - plainFrom);
}

std::string EscapedBytes(std::string_view bytes, QuoteRule quotes) {
    std::string out;
    AppendEscapedBytes(bytes, out, quotes);
    return out;
}

} // namespace orvane
