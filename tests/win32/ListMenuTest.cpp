// The list's context menu as a user meets it: its items and their states, where it opens for the
// pointer and for the keyboard, the entry that a right-click selects, and each item running its
// command on the listed file.
#include "commands/ListMenuItems.h"
#include "tests/support/NamedRow.h"
#include "tests/win32/ListedWindow.h"
#include "tests/win32/MenuDriver.h"
#include "tests/win32/ModalDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::testing {
namespace {

using namespace orvane::win32;

// Enough entries that the list scrolls.
std::vector<std::string> ManyNames() {
    std::vector<std::string> names{"Alpha", "Beta", "Gamma"};
    for (int i = 3; i < 40; ++i)
        names.push_back("Export" + std::to_string(i));
    return names;
}

constexpr LPARAM FromTheKeyboard = MAKELPARAM(-1, -1);

std::vector<ShownItem> MenuItems(bool EntryCommandsGreyed) {
    return {{L"Details...", false, EntryCommandsGreyed, DetailsCommandId},
            {L"About This File...", false, false, FileSummaryCommandId},
            {L"Export Table...\tCtrl+T", false, false, ExportTableCommandId},
            {L"", true, false, 0},
            {L"Copy\tCtrl+C", false, EntryCommandsGreyed, CopyCommandId},
            {L"Copy All Names", false, false, CopyAllNamesCommandId},
            {L"Copy Table", false, false, CopyTableCommandId}};
}

struct StateRow : NamedRow {
    bool Listed;
    std::int32_t Selected;
};

class ListMenuStateTest : public ListedWindow, public ::testing::WithParamInterface<StateRow> {};

TEST_P(ListMenuStateTest, GreysTheEntrysCommandsWhenNoEntryIsSelected) {
    const StateRow& row = GetParam();
    if (row.Listed)
        ListImage(ManyNames());
    Window.Services().SetListIndex(row.Selected);
    std::vector<ShownItem> shown;
    const MenuDriver driver({[&](HWND menu, HMENU items) {
        shown = ItemsOf(items);
        CloseMenu(menu);
    }});
    SendMessageW(List(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(List()), FromTheKeyboard);
    EXPECT_EQ(shown, MenuItems(row.Selected < 0));
}

INSTANTIATE_TEST_SUITE_P(Win32ListMenu, ListMenuStateTest,
                         ::testing::Values(StateRow{{"NothingListed"}, false, -1},
                                           StateRow{{"NothingSelected"}, true, -1},
                                           StateRow{{"AnEntrySelected"}, true, 2}),
                         RowName);

// A right-click as the list gets it from the mouse, at a point in its client area.
void RightClick(HWND List, POINT OnScreen) {
    POINT at = OnScreen;
    ScreenToClient(List, &at);
    SendMessageW(List, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageW(List, WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

struct RightClickRow : NamedRow {
    int Entries;
    std::int32_t SelectedBefore;
    // Where the click lands.
    enum class Spot { OnEntry5, BelowTheEntries } At;
    std::int32_t SelectedInMenu;
};

class RightClickTest : public ListedWindow, public ::testing::WithParamInterface<RightClickRow> {};

TEST_P(RightClickTest, SelectsTheEntryUnderThePointerAndOpensThereForIt) {
    const RightClickRow& row = GetParam();
    std::vector<std::string> names = ManyNames();
    names.resize(static_cast<std::size_t>(row.Entries));
    ListImage(names);
    Window.Services().SetListIndex(row.SelectedBefore);

    POINT click{};
    if (row.At == RightClickRow::Spot::OnEntry5) {
        const RECT entry = EntryOnScreen(5);
        click = POINT{entry.left + 10, (entry.top + entry.bottom) / 2};
    } else {
        RECT client{};
        GetClientRect(List(), &client);
        click = POINT{10, client.bottom - 4};
        ClientToScreen(List(), &click);
    }

    LRESULT selectedInMenu = -2;
    std::vector<ShownItem> shown;
    RECT menuFrame{};
    const MenuDriver driver({[&](HWND menu, HMENU items) {
        selectedInMenu = SendMessageW(List(), LB_GETCURSEL, 0, 0);
        shown = ItemsOf(items);
        GetWindowRect(menu, &menuFrame);
        CloseMenu(menu);
    }});
    RightClick(List(), click);

    EXPECT_EQ(selectedInMenu, row.SelectedInMenu < 0 ? LB_ERR : row.SelectedInMenu);
    EXPECT_EQ(shown, MenuItems(row.SelectedInMenu < 0));
    EXPECT_EQ(menuFrame.left, click.x);
    EXPECT_EQ(menuFrame.top, click.y);
    EXPECT_EQ(Window.Services().ListIndex(), row.SelectedInMenu) << "after the menu";
}

INSTANTIATE_TEST_SUITE_P(
    Win32ListMenu, RightClickTest,
    ::testing::Values(
        RightClickRow{{"OnAnEntry"}, 40, -1, RightClickRow::Spot::OnEntry5, 5},
        RightClickRow{{"OnAnotherEntryThanTheSelected"}, 40, 1, RightClickRow::Spot::OnEntry5, 5},
        // Below the last entry there is none to select: the selection stays as it was.
        RightClickRow{
            {"BelowTheEntriesWithNoneSelected"}, 6, -1, RightClickRow::Spot::BelowTheEntries, -1},
        RightClickRow{
            {"BelowTheEntriesWithOneSelected"}, 6, 2, RightClickRow::Spot::BelowTheEntries, 2}),
    RowName);

TEST_F(RightClickTest, OnTheScrollBarOpensNoMenuAndKeepsTheSelection) {
    ListImage(ManyNames());
    Window.Services().SetListIndex(1);
    RECT frame{};
    GetWindowRect(List(), &frame);
    // The list's vertical scroll bar, at the middle of its height.
    const POINT onBar{frame.right - GetSystemMetrics(SM_CXVSCROLL) / 2 - 2,
                      (frame.top + frame.bottom) / 2};
    const MenuDriver driver({}); // a menu that opens fails the test
    SendMessageW(List(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(List()),
                 MAKELPARAM(onBar.x, onBar.y));
    EXPECT_EQ(Window.Services().ListIndex(), 1);
}

struct PlaceRow : NamedRow {
    std::int32_t Selected;
    // The list scrolls the selected entry out of sight before the menu opens.
    bool ScrolledAway;
    // Shift+F10 as the list gets it, rather than the WM_CONTEXTMENU that it makes of it.
    bool ByShiftF10;
    bool AtTheEntry;
};

class KeyboardMenuPlaceTest : public ListedWindow,
                              public ::testing::WithParamInterface<PlaceRow> {};

TEST_P(KeyboardMenuPlaceTest, OpensAtTheSelectedEntryElseAtTheListsCorner) {
    const PlaceRow& row = GetParam();
    ListImage(ManyNames());
    Window.Services().SetListIndex(row.Selected);
    if (row.ScrolledAway)
        SendMessageW(List(), LB_SETTOPINDEX, 25, 0);

    RECT menuFrame{};
    std::vector<ShownItem> shown;
    const MenuDriver driver({[&](HWND menu, HMENU items) {
        GetWindowRect(menu, &menuFrame);
        shown = ItemsOf(items);
        CloseMenu(menu);
    }});
    if (row.ByShiftF10) {
        SetFocus(List());
        const HeldKeys shift({VK_SHIFT});
        MSG key{List(), WM_SYSKEYDOWN, VK_F10, 1, 0, {}};
        DispatchMessageW(&key);
    } else {
        SendMessageW(List(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(List()), FromTheKeyboard);
    }

    ASSERT_EQ(shown, MenuItems(row.Selected < 0));
    if (row.AtTheEntry) {
        const RECT entry = EntryOnScreen(row.Selected);
        EXPECT_GE(menuFrame.left, entry.left);
        EXPECT_LT(menuFrame.left, entry.right);
        // The entry stays in sight above the menu.
        EXPECT_GT(menuFrame.top, entry.top);
        EXPECT_LE(menuFrame.top, entry.bottom);
    } else {
        POINT corner{0, 0};
        ClientToScreen(List(), &corner);
        EXPECT_EQ(menuFrame.left, corner.x);
        EXPECT_EQ(menuFrame.top, corner.y);
    }
    EXPECT_EQ(Window.Services().ListIndex(), row.Selected) << "the keyboard selects nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Win32ListMenu, KeyboardMenuPlaceTest,
    ::testing::Values(PlaceRow{{"AtTheSelectedEntry"}, 5, false, false, true},
                      PlaceRow{{"AtTheSelectedEntryByShiftF10"}, 5, false, true, true},
                      PlaceRow{{"AtTheCornerWithNoEntrySelected"}, -1, false, false, false},
                      PlaceRow{{"AtTheCornerWhenTheEntryIsOutOfSight"}, 5, true, false, false}),
    RowName);

// Each item chosen as the keyboard chooses it, on the listed file with "Beta" selected: the
// box it shows or the text it copies.
struct ChoiceRow : NamedRow {
    UINT Id;
    std::wstring BoxTitle; // empty: no box
    std::wstring BoxHolds;
    std::wstring ClipboardStarts; // empty: the clipboard keeps what it held
    bool WholeClipboard;
};

class ListMenuChoiceTest : public ListedWindow, public ::testing::WithParamInterface<ChoiceRow> {};

TEST_P(ListMenuChoiceTest, RunsItsCommand) {
    const ChoiceRow& row = GetParam();
    ListImage({"Alpha", "Beta", "Gamma"});
    Window.Services().SetListIndex(1);

    std::vector<ShownBox> boxes;
    std::deque<ModalDriver::Step> steps;
    if (!row.BoxTitle.empty())
        steps.push_back(NoteBox(boxes));
    const ModalDriver dialogs(Main(), std::move(steps));
    const MenuDriver menus({[&](HWND menu, HMENU items) { ChooseItem(menu, items, row.Id); }});
    SendMessageW(List(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(List()), FromTheKeyboard);

    if (row.BoxTitle.empty()) {
        EXPECT_TRUE(boxes.empty());
    } else {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].Title, row.BoxTitle);
        EXPECT_NE(boxes[0].Message.find(row.BoxHolds), std::wstring::npos) << boxes[0].Message;
    }
    const std::wstring clipboard = ClipboardText();
    if (row.ClipboardStarts.empty())
        EXPECT_EQ(clipboard, L"before");
    else if (row.WholeClipboard)
        EXPECT_EQ(clipboard, row.ClipboardStarts);
    else
        EXPECT_EQ(clipboard.substr(0, row.ClipboardStarts.size()), row.ClipboardStarts);
}

INSTANTIATE_TEST_SUITE_P(
    Win32ListMenu, ListMenuChoiceTest,
    ::testing::Values(
        ChoiceRow{{"Details"}, DetailsCommandId, L"Beta", L"Name: Beta\r\n", L"", false},
        ChoiceRow{{"AboutThisFile"},
                  FileSummaryCommandId,
                  L"About This File",
                  L"With a name: 3",
                  L"",
                  false},
        ChoiceRow{{"Copy"}, CopyCommandId, L"", L"", L"Beta", true},
        ChoiceRow{
            {"CopyAllNames"}, CopyAllNamesCommandId, L"", L"", L"Alpha\r\nBeta\r\nGamma\r\n", true},
        ChoiceRow{{"CopyTable"},
                  CopyTableCommandId,
                  L"",
                  L"",
                  L"ordinal\thint\tname\taddress\tforwarder\tdemangled\r\n1\t0\tAlpha\t0x",
                  false}),
    RowName);

// A name beyond ASCII reaches the clipboard as the list shows it, without its "(...)", alone
// and among all the names.
class ListCopyBeyondAsciiTest : public ListedWindow {};

TEST_F(ListCopyBeyondAsciiTest, CopiesTheNameAsTheListShowsIt) {
    ListImage({"Alpha", "Caf\xE9"});
    wchar_t entry[64] = {};
    ASSERT_EQ(SendMessageW(List(), LB_GETTEXT, 1, reinterpret_cast<LPARAM>(entry)), 9);
    const std::wstring name = std::wstring(entry).substr(0, 4);
    EXPECT_NE(name.back(), L'?') << "the ANSI code page maps 0xE9 to a character";
    Window.Services().SetListIndex(1);
    SendMessageW(Main(), WM_COMMAND, MAKEWPARAM(CopyCommandId, 0), 0);
    EXPECT_EQ(ClipboardText(), name);
    SendMessageW(Main(), WM_COMMAND, MAKEWPARAM(CopyAllNamesCommandId, 0), 0);
    EXPECT_EQ(ClipboardText(), L"Alpha\r\n" + name + L"\r\n");
}

} // namespace
} // namespace orvane::testing
