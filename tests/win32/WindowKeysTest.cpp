// The window's keys as the program's message loop handles them: Ctrl+C, Ctrl+F, F3, Shift+F3, F1
// and Ctrl+O run their commands wherever the focus is in the window, and Enter or a double-click on
// an entry shows its details.
#include "commands/AppTitle.h"
#include "commands/ViewAPIsCommands.h"
#include "tests/support/NamedRow.h"
#include "tests/win32/ListedWindow.h"
#include "tests/win32/ModalDriver.h"

#include <gtest/gtest.h>

#include <commdlg.h>
#include <dlgs.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

namespace orvane::testing {
namespace {

using namespace orvane::win32;

// A key pressed in the control that has the focus, with Held down meanwhile, handled as the
// program's message loop handles it.
void PressWindowKey(frmViewAPIs& Window, WPARAM Key, const std::vector<int>& Held = {}) {
    const HeldKeys held(Held);
    MSG key{GetFocus(), WM_KEYDOWN, Key, 1, 0, {}};
    if (!Window.HandleKeys(key)) {
        TranslateMessage(&key);
        DispatchMessageW(&key);
    }
}

using WindowKeysTest = ListedWindow;

// Each key opens its command's first dialog, whichever control has the focus.
struct KeyRow : NamedRow {
    WPARAM Key;
    std::vector<int> Held;
    Text Title;
    std::optional<Text> Shows; // the message, for a message box
};

struct KeyAtFocus {
    KeyRow Key;
    int Focus;
};

void PrintTo(const KeyAtFocus& row, std::ostream* out) {
    *out << row.Key.Name << " at " << row.Focus;
}

class KeyCommandTest : public ListedWindow, public ::testing::WithParamInterface<KeyAtFocus> {};

TEST_P(KeyCommandTest, OpensItsCommandsDialog) {
    const KeyRow& row = GetParam().Key;
    ListImage({"Alpha", "Beta", "Gamma"});
    SetFocus(Control(GetParam().Focus));
    std::vector<std::wstring> titles;
    std::deque<ModalDriver::Step> steps;
    steps.push_back([&](HWND dialog) {
        titles.push_back(TextOf(dialog));
        if (row.Shows) {
            EXPECT_TRUE(ShowsText(dialog, Wide(*row.Shows))) << StaticTexts(dialog);
        }
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    const ModalDriver driver(Main(), std::move(steps));
    PressWindowKey(Window, row.Key, row.Held);
    EXPECT_EQ(titles, std::vector<std::wstring>{Wide(row.Title)});
}

const KeyRow Keys[] = {
    {{"F1"}, VK_F1, {}, ApplicationTitle(), AboutText()},
    {{"CtrlO"}, 'O', {VK_CONTROL}, u"Open DLL File", std::nullopt},
    // Nothing has been searched yet: the Find prompt.
    {{"CtrlF"}, 'F', {VK_CONTROL}, u"DLL APIs", Text(u"Enter Find Text.")},
    {{"F3"}, VK_F3, {}, u"DLL APIs", Text(u"Enter Find Text.")},
    {{"ShiftF3"}, VK_F3, {VK_SHIFT}, u"DLL APIs", Text(u"Enter Find Text.")},
};

std::vector<KeyAtFocus> KeysAtEveryFocus() {
    std::vector<KeyAtFocus> rows;
    for (const KeyRow& key : Keys)
        for (const int focus : {ListControlId, OpenControlId, FindControlId})
            rows.push_back({key, focus});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Win32Keys, KeyCommandTest, ::testing::ValuesIn(KeysAtEveryFocus()),
                         [](const auto& info) {
                             const int focus = info.param.Focus;
                             return std::string(info.param.Key.Name) + "_" +
                                    (focus == ListControlId   ? "InTheList"
                                     : focus == OpenControlId ? "OnOpen"
                                                              : "OnFind");
                         });

TEST_F(WindowKeysTest, F3AndShiftF3RepeatTheLastFindDownAndUp) {
    ListImage({"Alpha", "Beta", "AlphaTwo", "Gamma", "AlphaThree"});
    SetFocus(List());
    {
        // The first F3 asks for the text.
        std::deque<ModalDriver::Step> steps;
        steps.push_back([](HWND prompt) {
            SetDlgItemTextW(prompt, PromptEditControlId, L"alpha");
            PostMessageW(prompt, WM_COMMAND, IDOK, 0);
        });
        const ModalDriver driver(Main(), std::move(steps));
        PressWindowKey(Window, VK_F3);
    }
    EXPECT_EQ(Window.Services().ListIndex(), 0);

    const ModalDriver noDialog(Main(), {});
    struct Press {
        bool Shift;
        std::int32_t Selects;
    };
    for (const Press press :
         {Press{false, 2}, Press{false, 4}, Press{false, 0}, Press{true, 4}, Press{true, 2}}) {
        if (press.Shift)
            PressWindowKey(Window, VK_F3, {VK_SHIFT});
        else
            PressWindowKey(Window, VK_F3);
        EXPECT_EQ(Window.Services().ListIndex(), press.Selects)
            << (press.Shift ? "Shift+F3" : "F3");
    }
}

struct CopyKeyRow : NamedRow {
    int Focus;
    std::int32_t Selected;
    bool Ctrl;
    std::wstring Clipboard;
};

class CopyKeyTest : public ListedWindow, public ::testing::WithParamInterface<CopyKeyRow> {};

TEST_P(CopyKeyTest, CtrlCCopiesTheSelectedName) {
    const CopyKeyRow& row = GetParam();
    ListImage({"Alpha", "Beta", "Gamma"});
    Window.Services().SetListIndex(row.Selected);
    SetFocus(Control(row.Focus));
    const ModalDriver noDialog(Main(), {});
    if (row.Ctrl)
        PressWindowKey(Window, 'C', {VK_CONTROL});
    else
        PressWindowKey(Window, 'C');
    EXPECT_EQ(ClipboardText(), row.Clipboard);
}

INSTANTIATE_TEST_SUITE_P(
    Win32Keys, CopyKeyTest,
    ::testing::Values(CopyKeyRow{{"InTheList"}, ListControlId, 1, true, L"Beta"},
                      CopyKeyRow{{"OnAButton"}, FindControlId, 2, true, L"Gamma"},
                      CopyKeyRow{{"NothingSelected"}, ListControlId, -1, true, L"before"},
                      // C alone is the list's own key: it copies nothing.
                      CopyKeyRow{{"WithoutCtrl"}, ListControlId, 1, false, L"before"}),
    RowName);

TEST_F(WindowKeysTest, CtrlCSaysSoWhenAnotherProgramHoldsTheClipboard) {
    ListImage({"Alpha", "Beta"});
    Window.Services().SetListIndex(0);
    // Another thread has the clipboard open, as another program may.
    std::promise<void> held;
    std::promise<void> release;
    std::thread holder([&] {
        const bool opened = OpenClipboard(nullptr) != FALSE;
        held.set_value();
        release.get_future().wait();
        if (opened)
            CloseClipboard();
    });
    held.get_future().wait();

    std::vector<ShownBox> boxes;
    std::deque<ModalDriver::Step> steps;
    steps.push_back(NoteBox(boxes));
    {
        const ModalDriver driver(Main(), std::move(steps));
        SetFocus(List());
        PressWindowKey(Window, 'C', {VK_CONTROL});
    }
    release.set_value();
    holder.join();

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Title, L"Clipboard");
    EXPECT_EQ(boxes[0].Message.substr(0, 34), L"The clipboard could not be opened:");
    EXPECT_EQ(ClipboardText(), L"before");
}

TEST_F(WindowKeysTest, CtrlOListsTheChosenFileAndStartsInTheListedFilesFolder) {
    const std::filesystem::path first = ListImage({"Alpha"});
    const std::filesystem::path second = Scratch / "second.dll";
    WriteImage(second, {"One", "Two", "Three", "Four"});

    std::wstring startFolder;
    std::deque<ModalDriver::Step> steps;
    steps.push_back([&](HWND dialog) {
        wchar_t folder[MAX_PATH] = {};
        SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
        startFolder = folder;
        // The dialog's file name field.
        SetDlgItemTextW(dialog, cmb13, second.wstring().c_str());
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    const ModalDriver driver(Main(), std::move(steps));
    SetFocus(List());
    PressWindowKey(Window, 'O', {VK_CONTROL});

    EXPECT_EQ(std::filesystem::path(startFolder), first.parent_path());
    EXPECT_EQ(TextOf(Main()), Wide(ApplicationTitle()) + L" 4 Api's");
    EXPECT_EQ(Window.Services().ListText(0), u"One(...)");
}

struct DetailsRow : NamedRow {
    enum class Gesture { Enter, DoubleClick } By;
    std::int32_t Entry; // -1: Enter with nothing selected
    std::wstring Title; // empty: no box
};

class EntryDetailsTest : public ListedWindow, public ::testing::WithParamInterface<DetailsRow> {};

TEST_P(EntryDetailsTest, EnterOrADoubleClickOnAnEntryShowsItsDetails) {
    const DetailsRow& row = GetParam();
    ListImage({"Alpha", "Beta", "Gamma"});
    std::vector<ShownBox> boxes;
    std::deque<ModalDriver::Step> steps;
    if (!row.Title.empty())
        steps.push_back(NoteBox(boxes));
    const ModalDriver driver(Main(), std::move(steps));
    SetFocus(List());
    if (row.By == DetailsRow::Gesture::Enter) {
        Window.Services().SetListIndex(row.Entry);
        PressWindowKey(Window, VK_RETURN);
    } else {
        RECT entry{};
        SendMessageW(List(), LB_GETITEMRECT, static_cast<WPARAM>(row.Entry),
                     reinterpret_cast<LPARAM>(&entry));
        const LPARAM at = MAKELPARAM(entry.left + 5, (entry.top + entry.bottom) / 2);
        SendMessageW(List(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(List(), WM_LBUTTONUP, 0, at);
        SendMessageW(List(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        SendMessageW(List(), WM_LBUTTONUP, 0, at);
    }
    if (row.Title.empty()) {
        EXPECT_TRUE(boxes.empty());
        return;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Title, row.Title);
    EXPECT_EQ(boxes[0].Message.substr(0, 8 + row.Title.size()), L"Name: " + row.Title + L"\r\n");
    EXPECT_EQ(Window.Services().ListIndex(), row.Entry);
}

INSTANTIATE_TEST_SUITE_P(
    Win32Keys, EntryDetailsTest,
    ::testing::Values(DetailsRow{{"Enter"}, DetailsRow::Gesture::Enter, 2, L"Gamma"},
                      DetailsRow{{"DoubleClick"}, DetailsRow::Gesture::DoubleClick, 1, L"Beta"},
                      DetailsRow{
                          {"EnterWithNothingSelected"}, DetailsRow::Gesture::Enter, -1, L""}),
    RowName);

TEST_F(WindowKeysTest, TheMessageLoopTakesTheKeysBeforeTheDialogNavigation) {
    // F1 posted as the keyboard posts it; the box's step closes the window, which ends the
    // loop.
    std::vector<ShownBox> boxes;
    std::deque<ModalDriver::Step> steps;
    steps.push_back([&](HWND box) {
        boxes.push_back(ShownBox{TextOf(box), StaticTexts(box)});
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        PostMessageW(Main(), WM_CLOSE, 0, 0);
    });
    const ModalDriver driver(Main(), std::move(steps));
    SetFocus(List());
    PostMessageW(List(), WM_KEYDOWN, VK_F1, 1);
    EXPECT_EQ(Window.RunMessageLoop(), 0);
    EXPECT_EQ(boxes, (std::vector<ShownBox>{{Wide(ApplicationTitle()), Wide(AboutText())}}));
    MSG left{};
    EXPECT_FALSE(PeekMessageW(&left, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        << "the loop ended before it took its WM_QUIT";
}

} // namespace
} // namespace orvane::testing
