// Message boxes: owned by the window, which they disable, with the text given and the title
// given or else the application title.
#include "commands/AppTitle.h"
#include "common/Escaping.h"
#include "tests/support/NamedRow.h"
#include "tests/support/TestText.h"
#include "tests/win32/ListedWindow.h"
#include "tests/win32/ModalDriver.h"
#include "tests/win32/OpenWindow.h"
#include "win32/ControlIds.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::testing {
namespace {

using namespace orvane::win32;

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

// The details box of a 994-character name: its text can be selected, wraps rather than widens
// the box, and the box stays inside the monitor's work area.
using DetailsBoxTest = OpenWindow;

TEST_F(DetailsBoxTest, ALongNameWrapsInsideTheWorkArea) {
    const Text name = u"_ZN" + Text(991, u'x');
    const Text details = u"Name: " + name + u"\r\nOrdinal: 1";
    std::deque<ModalDriver::Step> steps;
    steps.push_back([&](HWND box) {
        EXPECT_EQ(GetWindow(box, GW_OWNER), Main());
        EXPECT_EQ(TextOf(box), Wide(name));
        const HWND text = GetDlgItem(box, DetailsTextControlId);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(_wcsicmp(ClassOf(text).c_str(), L"Edit"), 0);
        const LONG_PTR style = GetWindowLongPtrW(text, GWL_STYLE);
        EXPECT_NE(style & ES_MULTILINE, 0);
        EXPECT_NE(style & ES_READONLY, 0);
        EXPECT_EQ(style & (ES_AUTOHSCROLL | WS_HSCROLL), 0) << "it wraps";
        EXPECT_EQ(TextOf(text), Wide(details));
        EXPECT_GT(SendMessageW(text, EM_GETLINECOUNT, 0, 0), 2) << "the name wraps";
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(Main(), MONITOR_DEFAULTTONEAREST), &monitor);
        RECT frame{}, inside{};
        GetWindowRect(box, &frame);
        EXPECT_TRUE(IntersectRect(&inside, &frame, &monitor.rcWork) && EqualRect(&inside, &frame))
            << frame.left << "," << frame.top << " " << frame.right << "," << frame.bottom;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    const ModalDriver driver(Main(), std::move(steps));
    Window.Services().DetailsBox(details, name);
    EXPECT_TRUE(IsWindowEnabled(Main()));
}

// The box shows the name's escapes; Ctrl+C on its selection gives the real characters.
TEST_F(DetailsBoxTest, CopyingTheSelectionGivesTheRealName) {
    PutOnClipboard(L"before");
    const Text name = u"RTL_\u202E\tevil";
    std::wstring copied;
    std::wstring shown;
    std::deque<ModalDriver::Step> steps;
    steps.push_back([&](HWND box) {
        const HWND text = GetDlgItem(box, DetailsTextControlId);
        shown = TextOf(text);
        SetFocus(text);
        SendMessageW(text, EM_SETSEL, 0, -1);
        // Ctrl+C reaches a read-only Edit as the character it makes.
        SendMessageW(text, WM_CHAR, 3, 0);
        copied = ClipboardText();
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    const ModalDriver driver(Main(), std::move(steps));
    Window.Services().DetailsBox(Escaped(u"Name: " + name) + u"\r\nOrdinal: 1", Escaped(name));
    EXPECT_EQ(shown, L"Name: RTL_\\u{202E}\\tevil\r\nOrdinal: 1");
    EXPECT_EQ(copied, Wide(u"Name: " + name + u"\r\nOrdinal: 1"));
}

} // namespace
} // namespace orvane::testing
