// --ignore's patterns against the C library's fnmatch(3), which they must follow on every
// platform: a table of the forms users write, then random patterns over the bytes that give
// patterns their meaning.
#include "cli/GlobMatch.h"

#include <fnmatch.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace orvane::cli {
namespace {

// With flags 0, '*' and '?' also match '/' and a leading '.', and a backslash quotes the next
// character. c_str() would cut a string at a zero byte, so the patterns and texts here contain
// none.
bool Fnmatch(const std::string& pattern, const std::string& text) {
    return fnmatch(pattern.c_str(), text.c_str(), 0) == 0;
}

TEST(GlobMatch, FollowsFnmatchOnTheFormsUsersWrite) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Internal_*", "Internal_One"},
        {"Internal_*", "Internal"},
        {"Internal", "Internal_One"},
        {"*Debug*", "GetDebugFlags"},
        {"?Size@*", "?Size@Widget@@QEBAHH@Z"},
        {"\\?Size@*", "?Size@Widget@@QEBAHH@Z"},
        {"\\?Size@*", "xSize@W"},
        {"_Z*", "_ZN6Widget4SizeEi"},
        {"[A-Z]*", "alpha"},
        {"[A-Z]*", "Alpha"},
        {"[!A-Z]*", "alpha"},
        {"[^a]*", "alpha"},
        {"[[:digit:]]*", "7up"},
        {"*[[:upper:]]", "endsWithX"},
        {"[[:alpha:][:digit:]]", "_"},
        {"[]]", "]"},
        {"[!]]", "]"},
        {"[a-]", "-"},
        {"[", "["},
        {"[a", "[a"},
        {"[[:bogus:]]", "b"},
        {"*", ""},
        {"", ""},
        {"a*b*c", "aXbYbZc"},
        {"a*b*c", "aXbYbZ"},
        {"*.dll", "dir/a.dll"},
        {"*", ".hidden"},
        {"a\\", "a\\"},
        {"a\\*", "a*"},
        {"a\\*", "ab"},
        {"[\\]]", "]"},
        {"[a\\-z]", "-"},
        {"Caf\xC3\xA9", "Caf\xC3\xA9"},
        {"Caf?", "Caf\xC3\xA9"},
        {"Caf??", "Caf\xC3\xA9"},
        {"[\xC3]*", "\xC3\xA9"},
    };
    for (const auto& [pattern, text] : cases)
        EXPECT_EQ(GlobMatches(pattern, text), Fnmatch(pattern, text))
            << "'" << pattern << "' against '" << text << "'";
}

TEST(GlobMatch, FollowsFnmatchOnRandomPatterns) {
    // Class names are whole pieces because single characters would rarely spell one. "[",
    // "[:alpha:]" and "]" in a row make a valid class.
    const std::vector<std::string> patternPieces = {"a",         "b",         "-", "/",   ".", "*",
                                                    "?",         "[",         "]", "!",   "^", "\\",
                                                    "[:alpha:]", "[:digit:]", "1", "\xE9"};
    const std::string textBytes = "ab-/.]!^\\1\xE9[";
    // The fixed seed, with % in place of a library distribution, gives the same cases on every
    // platform.
    std::mt19937 random(20270102);
    for (int round = 0; round < 200000; ++round) {
        std::string pattern;
        // Zero to six pieces, so the empty pattern is tried too.
        for (std::size_t n = random() % 7; n > 0; --n)
            pattern += patternPieces[random() % patternPieces.size()];
        std::string text;
        for (std::size_t n = random() % 6; n > 0; --n)
            text += textBytes[random() % textBytes.size()];
        // ASSERT stops at the first mismatch, which would otherwise be buried under many more.
        ASSERT_EQ(GlobMatches(pattern, text), Fnmatch(pattern, text))
            << "'" << pattern << "' against '" << text << "'";
    }
}

} // namespace
} // namespace orvane::cli
