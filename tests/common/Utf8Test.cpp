#include "common/Utf8.h"
#include "common/AnsiCodePage.h"
#include "common/RaisedError.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace orvane {
namespace {

struct DecodeCase {
    const char* Label;
    std::string Bytes;
    Text Expected;
    friend void PrintTo(const DecodeCase& row, std::ostream* out) { *out << row.Label; }
};

class FromUtf8Test : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(FromUtf8Test, DecodesValidSequencesAndKeepsEveryStrayByte) {
    EXPECT_EQ(FromUtf8(GetParam().Bytes), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FromUtf8Test,
    ::testing::Values(
        DecodeCase{"empty", "", u""},
        DecodeCase{"ascii longer than one chunk", "GetProcAddressForCaller",
                   u"GetProcAddressForCaller"},
        DecodeCase{"two byte", "caf\xC3\xA9", u"caf\u00E9"},
        DecodeCase{"three byte", "\xE2\x82\xAC", u"\u20AC"},
        DecodeCase{"four byte gives a surrogate pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
        DecodeCase{"stray byte is Windows-1252", "a\x80z", u"a\u20ACz"},
        DecodeCase{"undefined 1252 byte keeps its code point", "\x81", u"\u0081"},
        DecodeCase{"latin-1 byte alone", "\xE9t\xE9", u"\u00E9t\u00E9"},
        DecodeCase{"truncated sequence at the end", "ab\xE2\x82", u"ab\u00E2\u201A"},
        DecodeCase{"overlong form is not decoded", "\xC0\xAF", u"\u00C0\u00AF"},
        DecodeCase{"encoded surrogate is not decoded", "\xED\xA0\x80", u"\u00ED\u00A0\u20AC"},
        DecodeCase{"above U+10FFFF is not decoded", "\xF4\x90\x80\x80",
                   u"\u00F4\u0090\u20AC\u20AC"},
        DecodeCase{"embedded NUL is kept", std::string("a\0b", 3), Text(u"a\0b", 3)}),
    [](const auto& info) {
        std::string name;
        for (char c : std::string(info.param.Label))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(ToUtf8Test, EncodesPairsAndReplacesLoneSurrogates) {
    EXPECT_EQ(ToUtf8(u"caf\u00E9 \U0001F600"), "caf\xC3\xA9 \xF0\x9F\x98\x80");
    EXPECT_EQ(ToUtf8(Text(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
    EXPECT_EQ(ToUtf8(u"x" + Text(1, char16_t(0xDC00))), "x\xEF\xBF\xBD");
}

TEST(AnsiCodePageTest, RoundTripsValidText) {
#ifdef _WIN32
    // The system's ANSI code page need not hold more than ASCII (tests/windows/ covers the rest).
    const Text path = u"C:\\Program Files\\Orvane\\shell32.dll";
#else
    const Text path = u"/home/us\u00E9r/\u65E5\u672C/shell32.dll";
#endif
    EXPECT_EQ(FromAnsi(ToAnsi(path)), path);
}

TEST(AnsiCodePageTest, AssignReusesTheBuffer) {
    Text buffer = u"a much longer previous content";
    AssignFromAnsi("short", buffer);
    EXPECT_EQ(buffer, u"short");
}

TEST(RaisedErrorTest, CarriesNumberSourceAndUtf8Description) {
    const RaisedError error(12345, u"File APIs", u"caf\u00E9");
    EXPECT_EQ(error.Number, 12345);
    EXPECT_EQ(error.Source, u"File APIs");
    EXPECT_STREQ(error.what(), "caf\xC3\xA9");
}

} // namespace
} // namespace orvane
