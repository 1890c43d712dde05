// Message boxes: owned by the window, which they disable, with the text given and the title
// given or else the application title.
#include "commands/AppTitle.h"
#include "tests/support/NamedRow.h"
#include "tests/support/TestText.h"
#include "tests/win32/ModalDriver.h"
#include "tests/win32/OpenWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::testing {
namespace {

struct BoxRow : NamedRow {
    std::int32_t Style;
    std::optional<Text> Title;
    Text ShownTitle;
};

class MessageBoxTest : public OpenWindow, public ::testing::WithParamInterface<BoxRow> {};

TEST_P(MessageBoxTest, IsOwnedByTheWindowAndBearsItsTitle) {
    const BoxRow& row = GetParam();
    const Text text = u"First line\r\n\r\nThird line";
    std::deque<ModalDriver::Step> steps;
    steps.push_back([&](HWND box) {
        EXPECT_EQ(GetWindow(box, GW_OWNER), Main());
        EXPECT_FALSE(IsWindowEnabled(Main()));
        EXPECT_EQ(TextOf(box), Wide(row.ShownTitle));
        EXPECT_TRUE(ShowsText(box, Wide(text)));
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    const ModalDriver driver(Main(), std::move(steps));
    Window.Services().MsgBox(text, row.Style, row.Title);
    EXPECT_TRUE(IsWindowEnabled(Main()));
}

INSTANTIATE_TEST_SUITE_P(
    Win32MessageBox, MessageBoxTest,
    ::testing::Values(BoxRow{{"PlainWithoutTitle"}, 0, std::nullopt, ApplicationTitle()},
                      BoxRow{{"WarningWithTitle"}, 48, Text(u"DLL APIs"), u"DLL APIs"},
                      BoxRow{{"ForegroundWarningWithTitle"},
                             65584,
                             Text(u"API call: File APIs"),
                             u"API call: File APIs"}),
    RowName);

} // namespace
} // namespace orvane::testing
