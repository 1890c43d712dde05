// The main window as a user and an automation tool find it: its frame, its controls with their
// classes, IDs, styles and places, its font and pictures, the keyboard's way through it, its
// scaling for the DPI, and the controls' events reaching the commands.
#include "commands/AppTitle.h"
#include "commands/ViewAPIsCommands.h"
#include "resources/ResourceIds.h"
#include "tests/support/NamedRow.h"
#include "tests/support/TestText.h"
#include "tests/win32/ModalDriver.h"
#include "tests/win32/OpenWindow.h"
#include "win32/ControlIds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace orvane::testing {
namespace {

using namespace orvane::win32;

using MainWindowTest = OpenWindow;

TEST_F(MainWindowTest, IsATopLevelWindowWithAFixedBorderAndOnlyACloseButton) {
    EXPECT_EQ(ClassOf(Main()), MainWindowClass);
    EXPECT_EQ(TextOf(Main()), L"View API's");
    EXPECT_EQ(GetParent(Main()), nullptr);
    EXPECT_EQ(GetWindow(Main(), GW_OWNER), nullptr);

    const LONG_PTR style = GetWindowLongPtrW(Main(), GWL_STYLE);
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_NE(style & WS_SYSMENU, 0) << "the close button comes with the system menu";
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);

    RECT client{};
    GetClientRect(Main(), &client);
    EXPECT_EQ(client.right, 260);
    EXPECT_EQ(client.bottom, 287);

    for (const WPARAM kind : {WPARAM{ICON_BIG}, WPARAM{ICON_SMALL}})
        EXPECT_NE(SendMessageW(Main(), WM_GETICON, kind, 0), 0) << "icon kind " << kind;
}

struct ControlRow : NamedRow {
    int Id;
    const wchar_t* Class;
    const wchar_t* Caption;
    Bounds At96Dpi;
    LONG_PTR Required;
    LONG_PTR TypeMask;
    LONG_PTR Type;
    LONG_PTR Forbidden;
};

class ControlTest : public OpenWindow, public ::testing::WithParamInterface<ControlRow> {};

TEST_P(ControlTest, HasItsClassCaptionStyleAndPlace) {
    const ControlRow& row = GetParam();
    const HWND control = Control(row.Id);
    ASSERT_NE(control, nullptr) << "no control with ID " << row.Id;
    EXPECT_EQ(_wcsicmp(ClassOf(control).c_str(), row.Class), 0) << ClassOf(control).c_str();
    EXPECT_EQ(TextOf(control), row.Caption);
    EXPECT_EQ(BoundsOf(control), row.At96Dpi);
    const LONG_PTR style = StyleOf(row.Id);
    EXPECT_EQ(style & (row.Required | WS_VISIBLE | WS_CHILD), row.Required | WS_VISIBLE | WS_CHILD);
    EXPECT_EQ(style & row.TypeMask, row.Type);
    EXPECT_EQ(style & row.Forbidden, 0);
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, ControlTest,
    ::testing::Values(ControlRow{{"Banner"},
                                 BannerControlId,
                                 L"Static",
                                 L"",
                                 {0, 0, 260, 40},
                                 SS_NOTIFY,
                                 SS_TYPEMASK,
                                 SS_BITMAP,
                                 WS_TABSTOP},
                      // The scroll bars' style bits come and go as the control shows and hides the
                      // bars (ListFillTest).
                      ControlRow{{"List"},
                                 ListControlId,
                                 L"ListBox",
                                 L"",
                                 {8, 48, 241, 199},
                                 // Owner-drawn, to draw unusual names escaped, and keeping
                                 // its strings for other programs to read.
                                 WS_TABSTOP | LBS_NOTIFY | LBS_HASSTRINGS | LBS_OWNERDRAWFIXED |
                                     LBS_NOINTEGRALHEIGHT,
                                 0,
                                 0,
                                 LBS_SORT | LBS_MULTIPLESEL | LBS_EXTENDEDSEL | LBS_NOSEL |
                                     LBS_OWNERDRAWVARIABLE | LBS_MULTICOLUMN},
                      ControlRow{{"Open"},
                                 OpenControlId,
                                 L"Button",
                                 L"Open DLL File...",
                                 {8, 256, 113, 25},
                                 WS_TABSTOP,
                                 BS_TYPEMASK,
                                 BS_PUSHBUTTON,
                                 0},
                      ControlRow{{"Find"},
                                 FindControlId,
                                 L"Button",
                                 L"Find...",
                                 {136, 256, 113, 25},
                                 WS_TABSTOP,
                                 BS_TYPEMASK,
                                 BS_PUSHBUTTON,
                                 0}),
    RowName);

TEST_F(MainWindowTest, ControlsWriteInTheSystemsMessageFont) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    for (const int id : {ListControlId, OpenControlId, FindControlId}) {
        const auto font = reinterpret_cast<HFONT>(SendMessageW(Control(id), WM_GETFONT, 0, 0));
        LOGFONTW used{};
        ASSERT_NE(GetObjectW(font, sizeof used, &used), 0) << "control " << id;
        EXPECT_STREQ(used.lfFaceName, metrics.lfMessageFont.lfFaceName) << "control " << id;
        EXPECT_EQ(used.lfHeight, metrics.lfMessageFont.lfHeight) << "control " << id;
    }
}

TEST_F(MainWindowTest, BannerShowsItsPictureAndItsOwnPointer) {
    const auto picture = reinterpret_cast<HBITMAP>(
        SendMessageW(Control(BannerControlId), STM_GETIMAGE, IMAGE_BITMAP, 0));
    BITMAP size{};
    ASSERT_NE(GetObjectW(picture, sizeof size, &size), 0);
    EXPECT_EQ(size.bmWidth, 260);
    EXPECT_EQ(size.bmHeight, 40);

    const HCURSOR balloon =
        LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(ORVANE_BANNER_CURSOR));
    ASSERT_NE(balloon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(balloon, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 4u);
    EXPECT_EQ(info.yHotspot, 28u);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);

    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(SendMessageW(Main(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Control(ListControlId)),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              FALSE);
    EXPECT_NE(GetCursor(), balloon) << "over the list";
    EXPECT_EQ(SendMessageW(Main(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Control(BannerControlId)),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    EXPECT_EQ(GetCursor(), balloon) << "over the banner";
}

// Tab as the program's message loop handles it: through the dialog navigation.
void PressTab(HWND Main) {
    MSG key{GetFocus(), WM_KEYDOWN, VK_TAB, 1, 0, {}};
    EXPECT_TRUE(IsDialogMessageW(Main, &key));
}

TEST_F(MainWindowTest, ListHasTheFocusAtStartAndTabGoesToOpenThenFind) {
    EXPECT_EQ(GetFocus(), Control(ListControlId));
    for (const int next : {OpenControlId, FindControlId, ListControlId}) {
        PressTab(Main());
        EXPECT_EQ(GetFocus(), Control(next)) << "after Tab, control " << next;
    }
}

struct DpiRow : NamedRow {
    UINT Dpi;
    Bounds Banner, List, Open, Find;
};

class DpiChangeTest : public OpenWindow, public ::testing::WithParamInterface<DpiRow> {};

TEST_P(DpiChangeTest, ScalesLayoutFontAndBannerAndTakesTheSuggestedFrame) {
    const DpiRow& row = GetParam();
    const auto listFont = [&] {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Control(ListControlId), WM_GETFONT, 0, 0)),
                   sizeof font, &font);
        return std::abs(font.lfHeight);
    };
    const int fontAt96 = listFont();

    RECT frame{};
    GetWindowRect(Main(), &frame);
    const int dpi = static_cast<int>(row.Dpi);
    RECT suggested{frame.left + 10, frame.top + 20, frame.left + 10 + MulDiv(300, dpi, 96),
                   frame.top + 20 + MulDiv(330, dpi, 96)};
    SendMessageW(Main(), WM_DPICHANGED, MAKEWPARAM(row.Dpi, row.Dpi),
                 reinterpret_cast<LPARAM>(&suggested));

    EXPECT_EQ(BoundsOf(Control(BannerControlId)), row.Banner);
    EXPECT_EQ(BoundsOf(Control(ListControlId)), row.List);
    EXPECT_EQ(BoundsOf(Control(OpenControlId)), row.Open);
    EXPECT_EQ(BoundsOf(Control(FindControlId)), row.Find);

    BITMAP banner{};
    GetObjectW(reinterpret_cast<HBITMAP>(
                   SendMessageW(Control(BannerControlId), STM_GETIMAGE, IMAGE_BITMAP, 0)),
               sizeof banner, &banner);
    EXPECT_EQ(banner.bmWidth, row.Banner.Width);
    EXPECT_EQ(banner.bmHeight, row.Banner.Height);

    EXPECT_NEAR(listFont(), MulDiv(fontAt96, dpi, 96), 1);

    RECT now{};
    GetWindowRect(Main(), &now);
    EXPECT_TRUE(EqualRect(&now, &suggested));
}

INSTANTIATE_TEST_SUITE_P(MainWindow, DpiChangeTest,
                         ::testing::Values(
                             // Half pixels round away from zero.
                             DpiRow{{"At144"},
                                    144,
                                    {0, 0, 390, 60},
                                    {12, 72, 362, 299},
                                    {12, 384, 170, 38},
                                    {204, 384, 170, 38}},
                             DpiRow{{"At192"},
                                    192,
                                    {0, 0, 520, 80},
                                    {16, 96, 482, 398},
                                    {16, 512, 226, 50},
                                    {272, 512, 226, 50}},
                             DpiRow{{"At96"},
                                    96,
                                    {0, 0, 260, 40},
                                    {8, 48, 241, 199},
                                    {8, 256, 113, 25},
                                    {136, 256, 113, 25}}),
                         RowName);

// Clicks as a user's reach the commands: each opens its first dialog, which is cancelled.
struct EventRow : NamedRow {
    int Id;
    // The first dialog's title and a text it shows; what follows a cancelled prompt is the
    // commands' business, answered here with OK.
    Text Title;
    Text Shows;
    bool Prompt;
};

void Click(HWND Control) {
    if (_wcsicmp(ClassOf(Control).c_str(), L"Button") == 0) {
        SendMessageW(Control, BM_CLICK, 0, 0);
        return;
    }
    SendMessageW(Control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    SendMessageW(Control, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
}

class ControlEventTest : public OpenWindow, public ::testing::WithParamInterface<EventRow> {};

TEST_P(ControlEventTest, ClickRunsItsCommand) {
    const EventRow& row = GetParam();
    std::deque<ModalDriver::Step> steps;
    steps.push_back([&](HWND dialog) {
        EXPECT_EQ(TextOf(dialog), Wide(row.Title));
        EXPECT_TRUE(ShowsText(dialog, Wide(row.Shows)));
        PostMessageW(dialog, WM_COMMAND, row.Prompt ? IDCANCEL : IDOK, 0);
    });
    if (row.Prompt) // the cancelled prompt's message box
        steps.push_back([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDOK, 0); });
    const ModalDriver driver(Main(), std::move(steps));
    Click(Control(row.Id));
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, ControlEventTest,
    ::testing::Values(EventRow{{"Banner"}, BannerControlId, ApplicationTitle(), AboutText(), false},
                      EventRow{{"Open"}, OpenControlId, u"DLL APIs", u"Enter DLL file.", true},
                      EventRow{{"Find"}, FindControlId, u"DLL APIs", u"Enter Find Text.", true}),
    RowName);

TEST_F(MainWindowTest, EnterPressesTheFocusedButtonAndNothingElse) {
    MSG enter{nullptr, WM_KEYDOWN, VK_RETURN, 1, 0, {}};
    {
        // No step: a dialog opening here fails the test.
        const ModalDriver driver(Main(), {});
        SetFocus(Control(ListControlId));
        enter.hwnd = GetFocus();
        IsDialogMessageW(Main(), &enter);
    }
    std::deque<ModalDriver::Step> steps;
    steps.push_back([](HWND dialog) {
        EXPECT_TRUE(ShowsText(dialog, L"Enter Find Text."));
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    steps.push_back([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDOK, 0); });
    const ModalDriver driver(Main(), std::move(steps));
    SetFocus(Control(FindControlId));
    enter.hwnd = GetFocus();
    IsDialogMessageW(Main(), &enter);
}

} // namespace
} // namespace orvane::testing
