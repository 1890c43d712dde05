// The one escaping of text read from a file: every character of the table, over decoded text
// (the windows) and over bytes (the command line), and bytes that are no UTF-8.
#include "common/Escaping.h"
#include "common/Utf8.h"
#include "tests/support/NamedRow.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace orvane::testing {
namespace {

struct EscapeRow : NamedRow {
    std::string Input; // valid UTF-8
    std::string Escaped;
};

class EscapedText : public ::testing::TestWithParam<EscapeRow> {};

TEST_P(EscapedText, ShowsWhatTheCharactersAre) {
    const EscapeRow& row = GetParam();
    EXPECT_EQ(EscapedBytes(row.Input), row.Escaped);
    EXPECT_EQ(Escaped(FromUtf8(row.Input)), FromUtf8(row.Escaped));
    // Unescaping gives the text back, whichever rule wrote the quotes.
    EXPECT_EQ(Unescaped(Escaped(FromUtf8(row.Input))), FromUtf8(row.Input));
    EXPECT_EQ(Unescaped(Escaped(FromUtf8(row.Input), QuoteRule::AsHex)), FromUtf8(row.Input));
    // Appending keeps what is there.
    std::string out = "before:";
    AppendEscapedBytes(row.Input, out);
    EXPECT_EQ(out, "before:" + row.Escaped);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Characters, EscapedText, ::testing::Values(
    EscapeRow{{"plain"}, "GetTickCount", "GetTickCount"},
    EscapeRow{{"empty"}, "", ""},
    EscapeRow{{"tab_line_feed_carriage_return"}, "a\tb\nc\rd", "a\\tb\\nc\\rd"},
    EscapeRow{{"backslash"}, "a\\b", "a\\\\b"},
    EscapeRow{{"ending_in_a_backslash"}, "name\\", "name\\\\"},
    EscapeRow{{"nul"}, std::string("a\0b", 3), "a\\x00b"},
    EscapeRow{{"other_c0_controls"}, "\x01\x07\x08\x0B\x0C\x1B\x1F", "\\x01\\x07\\x08\\x0B\\x0C\\x1B\\x1F"},
    EscapeRow{{"delete"}, "a\x7F", "a\\x7F"},
    EscapeRow{{"terminal_title_sequence"}, "\x1B]0;PWNED\x07\x1B[31m", "\\x1B]0;PWNED\\x07\\x1B[31m"},
    EscapeRow{{"backspaces"}, "Evil\b\b\b\bGood", "Evil\\x08\\x08\\x08\\x08Good"},
    EscapeRow{{"c1_controls"}, "\xC2\x80\xC2\x9B\xC2\x9F", "\\u{0080}\\u{009B}\\u{009F}"},
    EscapeRow{{"no_break_space_stays"}, "a\xC2\xA0" "b", "a\xC2\xA0" "b"},
    EscapeRow{{"arabic_letter_mark"}, "\xD8\x9C", "\\u{061C}"},
    EscapeRow{{"zero_width_and_directional_marks"}, "\xE2\x80\x8B\xE2\x80\x8F", "\\u{200B}\\u{200F}"},
    EscapeRow{{"line_and_paragraph_separators"}, "\xE2\x80\xA8\xE2\x80\xA9", "\\u{2028}\\u{2029}"},
    EscapeRow{{"right_to_left_override"}, "RTL_\xE2\x80\xAE" "evil", "RTL_\\u{202E}evil"},
    EscapeRow{{"embeddings_and_overrides"}, "\xE2\x80\xAA\xE2\x80\xAD", "\\u{202A}\\u{202D}"},
    EscapeRow{{"word_joiner_to_invisible_plus"}, "\xE2\x81\xA0\xE2\x81\xA4", "\\u{2060}\\u{2064}"},
    EscapeRow{{"isolates"}, "\xE2\x81\xA6\xE2\x81\xA9", "\\u{2066}\\u{2069}"},
    EscapeRow{{"byte_order_mark"}, "\xEF\xBB\xBFname", "\\u{FEFF}name"},
    EscapeRow{{"neighbours_stay"}, "\xE2\x80\x8A\xE2\x80\xB0\xE2\x81\xA5\xE2\x81\xAA", "\xE2\x80\x8A\xE2\x80\xB0\xE2\x81\xA5\xE2\x81\xAA"},
    EscapeRow{{"only_escaped_characters"}, "\t\\\x01\xE2\x80\xAE", "\\t\\\\\\x01\\u{202E}"},
    EscapeRow{{"accented_letters_stay"}, "Caf\xC3\xA9\t", "Caf\xC3\xA9\\t"},
    EscapeRow{{"past_the_basic_plane_stays"}, "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    EscapeRow{{"quote_stays_by_default"}, "Quote\"d", "Quote\"d"}
), RowName);
// clang-format on

TEST(EscapedText, AQuoteIsHexWhenAsked) {
    EXPECT_EQ(EscapedBytes("Quote\"d\t", QuoteRule::AsHex), "Quote\\x22d\\t");
    EXPECT_EQ(Escaped(u"Quote\"d", QuoteRule::AsHex), u"Quote\\x22d");
}

struct ByteRow : NamedRow {
    std::string Input;
    std::string Escaped;
};

class EscapedBytesOfNoUtf8 : public ::testing::TestWithParam<ByteRow> {};

// A byte that is not part of a valid UTF-8 sequence is shown as its value, so that it never
// reads as the character it would be in another encoding.
TEST_P(EscapedBytesOfNoUtf8, ShowsTheByte) {
    EXPECT_EQ(EscapedBytes(GetParam().Input), GetParam().Escaped);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Bytes, EscapedBytesOfNoUtf8, ::testing::Values(
    ByteRow{{"windows_1252_e_acute"}, "GetFile\xE9", "GetFile\\xE9"},
    ByteRow{{"stray_c1_byte"}, "a\x9B" "b", "a\\x9Bb"},
    ByteRow{{"lone_continuation"}, "\x80", "\\x80"},
    ByteRow{{"cut_sequence_at_end"}, "ab\xE2\x80", "ab\\xE2\\x80"},
    ByteRow{{"overlong_slash"}, "\xC0\xAF", "\\xC0\\xAF"},
    ByteRow{{"encoded_surrogate"}, "\xED\xA0\x80", "\\xED\\xA0\\x80"},
    ByteRow{{"past_u10ffff"}, "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
    ByteRow{{"valid_between_invalid"}, "\xFF\xC3\xA9\t\xFE", "\\xFF\xC3\xA9\\t\\xFE"},
    ByteRow{{"lead_byte_then_control"}, "\xC3\x01", "\\xC3\\x01"}
), RowName);
// clang-format on

TEST(EscapedText, AnUnpairedSurrogateIsShownAsItsValue) {
    EXPECT_EQ(Escaped(std::u16string(u"a") + char16_t(0xD800) + u"b"), u"a\\u{D800}b");
    EXPECT_EQ(Escaped(std::u16string(1, char16_t(0xDC00))), u"\\u{DC00}");
    // A pair is one character past U+FFFF, and stays.
    const std::u16string pair = {char16_t(0xD83D), char16_t(0xDE00)};
    EXPECT_EQ(Escaped(pair), pair);
}

// Text of every kind of unit, lone surrogates and backslashes before escape letters among them,
// comes back unchanged through Escaped and Unescaped.
TEST(UnescapedText, InvertsEscapedOverRandomText) {
    std::mt19937 random(20270102);
    // Units the escapes are made of, weighted up so that look-alikes of escapes occur often.
    const std::u16string lookAlikes = u"\\xtnru{}0123456789ABCDEFabcdef\"";
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<int> anyUnit(0, 0xFFFF);
    std::uniform_int_distribution<int> lowUnit(0, 0xFF);
    std::uniform_int_distribution<std::size_t> pick(0, lookAlikes.size() - 1);
    for (int round = 0; round < 5000; ++round) {
        std::u16string text;
        for (int i = length(random); i > 0; --i) {
            switch (kind(random)) {
            case 0:
                text.push_back(char16_t(anyUnit(random)));
                break;
            case 1:
                text.push_back(char16_t(lowUnit(random)));
                break;
            default:
                text.push_back(lookAlikes[pick(random)]);
                break;
            }
        }
        const QuoteRule rule = round % 2 == 0 ? QuoteRule::Keep : QuoteRule::AsHex;
        ASSERT_EQ(Unescaped(Escaped(text, rule)), text) << "round " << round;
    }
}

struct UnescapeRow : NamedRow {
    std::u16string Input;
    std::u16string Unescaped;
};

class UnescapedSelection : public ::testing::TestWithParam<UnescapeRow> {};

// A selection may start or end inside an escape, or hold text no escaping wrote: what is no
// complete escape stays as it reads.
TEST_P(UnescapedSelection, KeepsWhatIsNoCompleteEscape) {
    EXPECT_EQ(Unescaped(GetParam().Input), GetParam().Unescaped);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cuts, UnescapedSelection, ::testing::Values(
    UnescapeRow{{"complete_escapes"}, u"RTL_\\u{202E}evil\\t\\x1B\\\\", u"RTL_\u202Eevil\t\x1B\\"},
    UnescapeRow{{"lone_backslash_at_end"}, u"name\\", u"name\\"},
    UnescapeRow{{"cut_after_x"}, u"a\\x", u"a\\x"},
    UnescapeRow{{"cut_after_one_hex_digit"}, u"a\\x1", u"a\\x1"},
    UnescapeRow{{"cut_inside_braces"}, u"\\u{202", u"\\u{202"},
    UnescapeRow{{"cut_before_closing_brace"}, u"\\u{202E", u"\\u{202E"},
    UnescapeRow{{"cut_after_u"}, u"\\u", u"\\u"},
    UnescapeRow{{"tail_of_a_cut_escape"}, u"02E}evil", u"02E}evil"},
    UnescapeRow{{"second_half_of_a_doubled_backslash"}, u"\\b", u"\\b"},
    UnescapeRow{{"lower_case_hex_is_no_escape"}, u"\\x1b\\u{202e}", u"\\x1b\\u{202e}"},
    UnescapeRow{{"hex_past_ascii_is_no_escape"}, u"\\xE9", u"\\xE9"},
    UnescapeRow{{"raw_windows_path"}, u"C:\\Windows\\System32", u"C:\\Windows\\System32"},
    UnescapeRow{{"cut_then_complete"}, u"\\u{20\\t", u"\\u{20\t"},
    UnescapeRow{{"unpaired_surrogate"}, u"a\\u{D800}b", std::u16string(u"a") + char16_t(0xD800) + u"b"}
), RowName);
// clang-format on

} // namespace
} // namespace orvane::testing
