// The ANSI bytes of an image as UTF-8, escaped, and the fast check that lets plain names
// through untouched.
#include "report/AnsiText.h"
#include "common/AnsiCodePage.h"
#include "common/Escaping.h"
#include "common/Utf8.h"
#include "tests/support/NamedRow.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::testing {
namespace {

struct EscapeRow : NamedRow {
    std::string Input; // UTF-8
    std::string Escaped;
};

class EscapedAnsi : public ::testing::TestWithParam<EscapeRow> {};

// As an image holds the name: the bytes in the ANSI code page, UTF-8 on POSIX. Every row is
// ASCII but the last, whose character is in both Windows-1252 and UTF-8 alike.
TEST_P(EscapedAnsi, IsEscapedLikeTheDecodedText) {
    const EscapeRow& row = GetParam();
    std::string out = "before:";
    AppendEscapedAnsiAsUtf8(ToAnsi(FromUtf8(row.Input)), out);
    EXPECT_EQ(out, "before:" + row.Escaped);
    EXPECT_EQ(EscapedBytes(row.Input), row.Escaped);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Names, EscapedAnsi, ::testing::Values(
    EscapeRow{{"plain"}, "GetTickCount", "GetTickCount"},
    EscapeRow{{"empty"}, "", ""},
    EscapeRow{{"all_four_line_breakers"}, "\t\n\r\\", "\\t\\n\\r\\\\"},
    EscapeRow{{"at_both_ends"}, "\\name\t", "\\\\name\\t"},
    // Past the 16 bytes that the fast check takes at a step, and in its overlapping tail.
    EscapeRow{{"long_with_tab_at_17"}, "0123456789abcdef\tghij", "0123456789abcdef\\tghij"},
    EscapeRow{{"long_with_backslash_last"}, "0123456789abcdefghi\\", "0123456789abcdefghi\\\\"},
    EscapeRow{{"long_with_delete_last"}, "0123456789abcdefghi\x7F", "0123456789abcdefghi\\x7F"},
    EscapeRow{{"long_with_quote_first"}, "\"0123456789abcdefghi", "\"0123456789abcdefghi"},
    EscapeRow{{"controls"}, "a\x01\x1B" "b'", "a\\x01\\x1Bb'"},
    EscapeRow{{"non_ascii_stays"}, "Caf\xC3\xA9\t", "Caf\xC3\xA9\\t"}
), RowName);
// clang-format on

TEST(AnsiText, AQuoteIsHexInTheTable) {
    std::string out;
    AppendEscapedAnsiAsUtf8("0123456789abcdef\"x", out, QuoteRule::AsHex);
    EXPECT_EQ(out, "0123456789abcdef\\x22x");
}

TEST(AnsiText, PlainAsciiIsRecognisedAtEveryLengthAndPlace) {
    for (std::size_t length = 0; length <= 40; ++length) {
        const std::string plain(length, 'x');
        EXPECT_TRUE(IsPlainAscii(plain)) << length;
        for (std::size_t at = 0; at < length; ++at) {
            for (const char c : {'\t', '\n', '\r', '\\', '"', '\x7F', '\x80', '\xFF'}) {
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
    AppendEscapedAnsiAsUtf8("Caf\xE9", utf8);
    EXPECT_EQ(utf8, "Caf\xC3\xA9");
}

} // namespace
} // namespace orvane::testing
