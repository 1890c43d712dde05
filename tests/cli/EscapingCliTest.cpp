// Names that could act on a terminal or hide themselves, as orvane-exports writes them from
// their bytes in the name listing and in --table: one image from the PE writer holds a name for
// each row, and each row says the line that the listing prints and the table's name cell.
#include "tests/cli/ExportsRun.h"
#include "tests/fixtures/PeWriter.h"
#include "tests/fixtures/ScratchDir.h"
#include "tests/fixtures/WriteFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

struct EscapeCase {
    const char* What;
    std::string Name;    // the bytes in the image
    std::string Listed;  // the listing's line
    std::string InTable; // the table's name cell
};

std::vector<EscapeCase> Cases() {
    return {
        {"tab", "a\tb", "a\\tb", "a\\tb"},
        {"line feed", "a\nb", "a\\nb", "a\\nb"},
        {"carriage return", "a\rb", "a\\rb", "a\\rb"},
        {"U+0001", "a\x01z", "a\\x01z", "a\\x01z"},
        {"backspace", "Evil\b\b\b\bGood", "Evil\\x08\\x08\\x08\\x08Good",
         "Evil\\x08\\x08\\x08\\x08Good"},
        {"escape sequences", "\x1B]0;PWNED\x07\x1B[31mred", "\\x1B]0;PWNED\\x07\\x1B[31mred",
         "\\x1B]0;PWNED\\x07\\x1B[31mred"},
        {"U+001F", "a\x1F", "a\\x1F", "a\\x1F"},
        {"delete", "a\x7F", "a\\x7F", "a\\x7F"},
        {"backslash", "a\\b", "a\\\\b", "a\\\\b"},
        {"double quote", "\"quoted\"", "\"quoted\"", "\\x22quoted\\x22"},
        {"U+0080", "a\xC2\x80", "a\\u{0080}", "a\\u{0080}"},
        {"U+009B, the C1 CSI",
         "a\xC2\x9B"
         "31m",
         "a\\u{009B}31m", "a\\u{009B}31m"},
        {"U+009F", "a\xC2\x9F", "a\\u{009F}", "a\\u{009F}"},
        {"U+061C", "a\xD8\x9C", "a\\u{061C}", "a\\u{061C}"},
        {"U+200B", "a\xE2\x80\x8B", "a\\u{200B}", "a\\u{200B}"},
        {"U+200F", "a\xE2\x80\x8F", "a\\u{200F}", "a\\u{200F}"},
        {"U+2028", "a\xE2\x80\xA8", "a\\u{2028}", "a\\u{2028}"},
        {"U+2029", "a\xE2\x80\xA9", "a\\u{2029}", "a\\u{2029}"},
        {"U+202A", "a\xE2\x80\xAA", "a\\u{202A}", "a\\u{202A}"},
        {"U+202E, right to left", "exe.\xE2\x80\xAEtxt", "exe.\\u{202E}txt", "exe.\\u{202E}txt"},
        {"U+2060", "a\xE2\x81\xA0", "a\\u{2060}", "a\\u{2060}"},
        {"U+2064", "a\xE2\x81\xA4", "a\\u{2064}", "a\\u{2064}"},
        {"U+2066", "a\xE2\x81\xA6", "a\\u{2066}", "a\\u{2066}"},
        {"U+2069", "a\xE2\x81\xA9", "a\\u{2069}", "a\\u{2069}"},
        {"U+FEFF", "a\xEF\xBB\xBF", "a\\u{FEFF}", "a\\u{FEFF}"},
        {"only characters to escape", "\t\n\r\x1B\\\"\xE2\x80\xAE\xC2\x85",
         "\\t\\n\\r\\x1B\\\\\"\\u{202E}\\u{0085}", "\\t\\n\\r\\x1B\\\\\\x22\\u{202E}\\u{0085}"},
        {"trailing backslash", "Name\\", "Name\\\\", "Name\\\\"},
        {"UTF-8 around them", "\xC3\xA9\x1B\xE2\x82\xAC", "\xC3\xA9\\x1B\xE2\x82\xAC",
         "\xC3\xA9\\x1B\xE2\x82\xAC"},
        {"a byte that is no UTF-8", "GetFile\xE9", "GetFile\\xE9", "GetFile\\xE9"},
        {"no UTF-8 beside UTF-8", "\xE9\xC3\xA9\xE9", "\\xE9\xC3\xA9\\xE9", "\\xE9\xC3\xA9\\xE9"},
        // 0x9B alone is no UTF-8: a stray byte never passes for a C1 control.
        {"a stray C1 byte",
         "a\x9B"
         "31m",
         "a\\x9B31m", "a\\x9B31m"},
        {"a sequence cut short", "a\xE2\x80", "a\\xE2\\x80", "a\\xE2\\x80"},
        {"an overlong form", "a\xC0\xAF", "a\\xC0\\xAF", "a\\xC0\\xAF"},
        {"a surrogate", "a\xED\xA0\x80", "a\\xED\\xA0\\x80", "a\\xED\\xA0\\x80"},
        {"characters that stay", "\xC2\xA0\xE2\x80\x8A\xE2\x81\xA5\xF0\x9F\x98\x80",
         "\xC2\xA0\xE2\x80\x8A\xE2\x81\xA5\xF0\x9F\x98\x80",
         "\xC2\xA0\xE2\x80\x8A\xE2\x81\xA5\xF0\x9F\x98\x80"},
    };
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Whether the only control characters in text are its line feeds (and, where allowed, the
// table's tabs).
bool OnlyLineEndsAndTabs(const std::string& text, bool tabs) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\n' || (tabs && byte == '\t'))
            continue;
        if (byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

class EscapedNames : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> names;
        for (const EscapeCase& row : Cases())
            names.push_back(row.Name);
        const PeImage image = WritePe(NamedExports(names, true));
        WriteFile(Scratch / "names.dll", image.Bytes);
        char address[16];
        std::snprintf(address, sizeof address, "0x%08X", image.CodeRva);
        Address = address;
    }

    ScratchDir Scratch;
    std::string Address;
};

TEST_F(EscapedNames, ListingAndTableWriteEachNameVisibly) {
    const ExportsResult listing = RunExports({"names.dll"}, Scratch.Path());
    const ExportsResult table = RunExports({"--table", "names.dll"}, Scratch.Path());
    EXPECT_EQ(listing.Status, 0) << listing.Errors;
    EXPECT_EQ(table.Status, 0) << table.Errors;
    const std::vector<EscapeCase> cases = Cases();
    const std::vector<std::string> listed = Lines(listing.Output);
    const std::vector<std::string> rows = Lines(table.Output);
    ASSERT_EQ(listed.size(), cases.size()) << listing.Output;
    ASSERT_EQ(rows.size(), cases.size() + 1) << table.Output;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(listed[i], cases[i].Listed) << cases[i].What;
        EXPECT_EQ(rows[i + 1], std::to_string(i + 1) + "\t" + std::to_string(i) + "\t" +
                                   cases[i].InTable + "\t" + Address + "\t\t")
            << cases[i].What;
    }
    // Nothing that a terminal acts on is left, in either output.
    EXPECT_TRUE(OnlyLineEndsAndTabs(listing.Output, false));
    EXPECT_TRUE(OnlyLineEndsAndTabs(table.Output, true));
}

// The path in front of a name and in an error line is escaped the same way.
TEST_F(EscapedNames, PathsAreEscapedAsNames) {
    std::filesystem::copy_file(Scratch / "names.dll", Scratch / "evil\x1B[2J\xE9.dll");
    const ExportsResult found = RunExports({"--find", "name\\", "."}, Scratch.Path());
    EXPECT_EQ(found.Output, "./evil\\x1B[2J\\xE9.dll: Name\\\\\n./names.dll: Name\\\\\n");
    const ExportsResult missing = RunExports({"gone\x9B"
                                              "2J.dll"},
                                             Scratch.Path());
    EXPECT_EQ(missing.Errors,
              "gone\\x9B2J.dll: The file could not be opened: No such file or directory.\n");
    EXPECT_EQ(missing.Status, 2);
}

} // namespace
} // namespace orvane::testing
