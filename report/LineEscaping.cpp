#include "report/LineEscaping.h"

namespace orvane {
namespace {

// The character that follows the backslash, or 0 when c stays as it is.
template <typename Char> Char EscapeLetter(Char c) {
    switch (c) {
    case Char('\t'):
        return Char('t');
    case Char('\n'):
        return Char('n');
    case Char('\r'):
        return Char('r');
    case Char('\\'):
        return Char('\\');
    default:
        return Char(0);
    }
}

template <typename Char, typename Out>
void AppendEscapedUnits(std::basic_string_view<Char> text, Out& out) {
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Char letter = EscapeLetter(text[i]);
        if (letter == Char(0))
            continue;
        out.append(text.data() + plainFrom, i - plainFrom);
        out.push_back(Char('\\'));
        out.push_back(letter);
        plainFrom = i + 1;
    }
    out.append(text.data() + plainFrom, text.size() - plainFrom);
}

} // namespace

void AppendEscaped(std::string_view text, std::string& out) {
    AppendEscapedUnits(text, out);
}

void AppendEscaped(std::u16string_view text, Text& out) {
    AppendEscapedUnits(text, out);
}

std::string Escaped(std::string_view text) {
    std::string out;
    AppendEscaped(text, out);
    return out;
}

Text Escaped(std::u16string_view text) {
    Text out;
    AppendEscaped(text, out);
    return out;
}

} // namespace orvane
