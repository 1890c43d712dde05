// The escaping that keeps one name to a line, over UTF-8, UTF-16 and the ANSI bytes of an
// image, and the fast check that lets plain names through untouched.
#include "common/AnsiCodePage.h"
#include "common/Utf8.h"
#include "report/AnsiText.h"
#include "report/LineEscaping.h"
#include "tests/support/NamedRow.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::testing {
namespace {

struct EscapeRow : NamedRow {
    std::string Input; // UTF-8
    std::string Escaped;
};

class Escaping : public ::testing::TestWithParam<EscapeRow> {};

TEST_P(Escaping, WritesTheFourAsBackslashSequences) {
    const EscapeRow& row = GetParam();
    EXPECT_EQ(Escaped(row.Input), row.Escaped);
    EXPECT_EQ(Escaped(FromUtf8(row.Input)), FromUtf8(row.Escaped));
    // As an image holds the name: the bytes in the ANSI code page, UTF-8 on POSIX. Every row
    // is ASCII but the last, whose character is in both Windows-1252 and UTF-8 alike.
    std::string out = "before:";
    AppendEscapedAnsiAsUtf8(ToAnsi(FromUtf8(row.Input)), out);
    EXPECT_EQ(out, "before:" + row.Escaped);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Names, Escaping, ::testing::Values(
    EscapeRow{{"plain"}, "GetTickCount", "GetTickCount"},
    EscapeRow{{"empty"}, "", ""},
    EscapeRow{{"tab"}, "a\tb", "a\\tb"},
    EscapeRow{{"line_feed"}, "a\nb", "a\\nb"},
    EscapeRow{{"carriage_return"}, "a\rb", "a\\rb"},
    EscapeRow{{"backslash"}, "a\\b", "a\\\\b"},
    EscapeRow{{"all_four_together"}, "\t\n\r\\", "\\t\\n\\r\\\\"},
    EscapeRow{{"at_both_ends"}, "\\name\t", "\\\\name\\t"},
    // Past the 16 bytes that the fast check takes at a step, and in its overlapping tail.
    EscapeRow{{"long_with_tab_at_17"}, "0123456789abcdef\tghij", "0123456789abcdef\\tghij"},
    EscapeRow{{"long_with_backslash_last"}, "0123456789abcdefghi\\", "0123456789abcdefghi\\\\"},
    // Other control characters and quotes are no line breaks: they stay.
    EscapeRow{{"other_controls_stay"}, "a\x01\"b'", "a\x01\"b'"},
    EscapeRow{{"non_ascii_stays"}, "Caf\xC3\xA9\t", "Caf\xC3\xA9\\t"}
), RowName);
// clang-format on

TEST(AnsiText, PlainAsciiIsRecognisedAtEveryLengthAndPlace) {
    for (std::size_t length = 0; length <= 40; ++length) {
        const std::string plain(length, 'x');
        EXPECT_TRUE(IsPlainAscii(plain)) << length;
        for (std::size_t at = 0; at < length; ++at) {
            for (const char c : {'\t', '\n', '\r', '\\', '\x80', '\xFF'}) {
                std::string name = plain;
                name[at] = c;
                EXPECT_FALSE(IsPlainAscii(name)) << length << " " << at << " " << int(c);
            }
        }
    }
}

TEST(AnsiText, AByteThatIsNoUtf8ComesOutAsItsWindows1252Character) {
    // 0xE9 alone is no UTF-8; on POSIX it reads as Windows-1252's é, and under Windows's
    // code page 1252 it is é too.
    std::string utf8;
    AppendAnsiAsUtf8("Caf\xE9", utf8);
    EXPECT_EQ(utf8, "Caf\xC3\xA9");
}

} // namespace
} // namespace orvane::testing
