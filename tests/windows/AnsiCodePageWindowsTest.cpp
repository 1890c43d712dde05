// The conversions use the system's ANSI code page, not UTF-8: a name from a Windows call comes
// back as the text that Windows itself shows.
#include "common/AnsiCodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <windows.h>

namespace orvane {
namespace {

class Windows1252Test : public ::testing::Test {
protected:
    void SetUp() override {
        // tools/test-windows fixes the locale; another code page gives other bytes.
        if (GetACP() != 1252)
            GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not 1252";
    }
};

TEST_F(Windows1252Test, EncodesOneByteACharacter) {
    EXPECT_EQ(ToAnsi(u"caf\u00E9 \u20AC"), "caf\xE9 \x80");
}

TEST_F(Windows1252Test, DecodesEveryByteToItsCharacter) {
    EXPECT_EQ(FromAnsi("caf\xE9 \x80\x9F"), u"caf\u00E9 \u20AC\u0178");
    EXPECT_EQ(FromAnsi(std::string("a\0b", 3)), Text(u"a\0b", 3));
}

TEST_F(Windows1252Test, ACharacterOutsideTheCodePageBecomesAQuestionMark) {
    // One character stays one byte, so a path keeps its shape and fails to open cleanly.
    EXPECT_EQ(ToAnsi(u"\u65E5\u672C.dll"), "??.dll");
}

} // namespace
} // namespace orvane
