#include "cli/GlobMatch.h"

#include <cstddef>
#include <optional>

namespace orvane::cli {
namespace {

// The C locale's classes, by byte: <cctype> would follow whatever locale the process has.
bool InClass(std::string_view name, unsigned char c) {
    const bool upper = c >= 'A' && c <= 'Z';
    const bool lower = c >= 'a' && c <= 'z';
    const bool digit = c >= '0' && c <= '9';
    const bool print = c >= 0x20 && c < 0x7F;
    if (name == "alpha")
        return upper || lower;
    if (name == "digit")
        return digit;
    if (name == "alnum")
        return upper || lower || digit;
    if (name == "upper")
        return upper;
    if (name == "lower")
        return lower;
    if (name == "xdigit")
        return digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (name == "space")
        return c == ' ' || (c >= '\t' && c <= '\r');
    if (name == "blank")
        return c == ' ' || c == '\t';
    if (name == "cntrl")
        return c < 0x20 || c == 0x7F;
    if (name == "print")
        return print;
    if (name == "graph")
        return print && c != ' ';
    if (name == "punct")
        return print && c != ' ' && !upper && !lower && !digit;
    return false;
}

bool IsClassName(std::string_view name) {
    for (const std::string_view known : {"alpha", "digit", "alnum", "upper", "lower", "xdigit",
                                         "space", "blank", "cntrl", "print", "graph", "punct"}) {
        if (name == known)
            return true;
    }
    return false;
}

struct SetMatch {
    bool Matched = false;
    std::size_t End = 0; // just past the closing ']'
};

// The set that opens at pattern[at] (a '['), against c; nothing when the set is not closed
// or names an unknown class, and the '[' is then a plain byte.
std::optional<SetMatch> MatchSet(std::string_view pattern, std::size_t at, unsigned char c) {
    std::size_t i = at + 1;
    bool negated = false;
    if (i < pattern.size() && (pattern[i] == '!' || pattern[i] == '^')) {
        negated = true;
        ++i;
    }
    bool matched = false;
    bool first = true;
    while (i < pattern.size()) {
        if (pattern[i] == ']' && !first)
            return SetMatch{matched != negated, i + 1};
        first = false;
        if (pattern[i] == '[' && i + 1 < pattern.size() && pattern[i + 1] == ':') {
            const std::size_t close = pattern.find(":]", i + 2);
            if (close == std::string_view::npos)
                return std::nullopt;
            const std::string_view name = pattern.substr(i + 2, close - i - 2);
            if (!IsClassName(name))
                return std::nullopt;
            matched = matched || InClass(name, c);
            i = close + 2;
            continue;
        }
        unsigned char low = static_cast<unsigned char>(pattern[i]);
        if (low == '\\' && i + 1 < pattern.size())
            low = static_cast<unsigned char>(pattern[++i]);
        ++i;
        unsigned char high = low;
        if (i + 1 < pattern.size() && pattern[i] == '-' && pattern[i + 1] != ']') {
            high = static_cast<unsigned char>(pattern[i + 1]);
            i += 2;
            if (high == '\\' && i < pattern.size())
                high = static_cast<unsigned char>(pattern[i++]);
        }
        matched = matched || (c >= low && c <= high);
    }
    return std::nullopt;
}

} // namespace

bool GlobMatches(std::string_view pattern, std::string_view text) {
    // Backtracking to the last '*' only: each later '*' makes the earlier ones' choices final,
    // so the time stays bounded by the pattern's length times the text's.
    std::size_t p = 0;
    std::size_t t = 0;
    std::optional<std::size_t> starP;
    std::size_t starT = 0;
    while (t < text.size()) {
        if (p < pattern.size()) {
            const char op = pattern[p];
            const auto c = static_cast<unsigned char>(text[t]);
            if (op == '*') {
                starP = ++p;
                starT = t;
                continue;
            }
            if (op == '?') {
                ++p;
                ++t;
                continue;
            }
            if (op == '[') {
                if (const std::optional<SetMatch> set = MatchSet(pattern, p, c)) {
                    if (set->Matched) {
                        p = set->End;
                        ++t;
                        continue;
                    }
                } else if (c == '[') {
                    ++p;
                    ++t;
                    continue;
                }
            } else {
                // A backslash that escapes nothing is no valid pattern: it matches nothing.
                if (op == '\\' && p + 1 == pattern.size())
                    return false;
                const std::size_t plain = op == '\\' ? p + 1 : p;
                if (static_cast<unsigned char>(pattern[plain]) == c) {
                    p = plain + 1;
                    ++t;
                    continue;
                }
            }
        }
        if (!starP)
            return false;
        p = *starP;
        t = ++starT;
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace orvane::cli
