// The Win32 export table window in-process: its controls and their styles, the ListView's rows
// as other programs read them, the header's sort arrows, the filter field, the status line, the
// window's keys and its menu's copies, several windows at once, and no window for a file that
// cannot be read. What the commands do is tested over scripted services elsewhere.
#include "tests/support/NamedRow.h"
#include "tests/win32/ListedWindow.h"
#include "tests/win32/ModalDriver.h"
#include "tests/win32/ShellDrop.h"
#include "win32/ExportTableIds.h"
#include "win32/ExportTableWindows.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <windowsx.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

using namespace orvane::win32;

class ExportTableWindowTest : public ::testing::Test {
protected:
    void SetUp() override { PutOnClipboard(L"before"); }

    // Writes an image exporting Names and opens a table window over it.
    frmExportTable& OpenImage(const std::vector<std::string>& Names,
                              const std::filesystem::path& File = "exports.dll") {
        const std::filesystem::path path = Scratch / File;
        WriteImage(path, Names);
        Windows.OpenPath(PathText(path));
        const std::vector<frmExportTable*> open = Windows.OpenWindows();
        if (open.empty())
            throw std::runtime_error("no table window opened");
        return *open.back();
    }

    HWND Part(const frmExportTable& Window, int Id) const {
        return GetDlgItem(Window.Handle(), Id);
    }
    HWND Table(const frmExportTable& Window) const { return Part(Window, TableListControlId); }

    // A cell as another program reads it.
    static std::wstring Cell(HWND List, int Row, int Column) {
        wchar_t text[1024] = {};
        LVITEMW item{};
        item.iSubItem = Column;
        item.pszText = text;
        item.cchTextMax = ARRAYSIZE(text);
        SendMessageW(List, LVM_GETITEMTEXTW, static_cast<WPARAM>(Row),
                     reinterpret_cast<LPARAM>(&item));
        return text;
    }
    static int RowCount(HWND List) {
        return static_cast<int>(SendMessageW(List, LVM_GETITEMCOUNT, 0, 0));
    }
    static std::vector<std::wstring> Names(HWND List) {
        std::vector<std::wstring> names;
        for (int row = 0; row < RowCount(List); ++row)
            names.push_back(Cell(List, row, 2));
        return names;
    }
    static std::wstring StatusText(const frmExportTable& Window) {
        wchar_t text[256] = {};
        SendMessageW(GetDlgItem(Window.Handle(), TableStatusControlId), SB_GETTEXTW, 0,
                     reinterpret_cast<LPARAM>(text));
        return text;
    }
    static int HeaderFormat(HWND List, int Column) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        SendMessageW(ListView_GetHeader(List), HDM_GETITEMW, static_cast<WPARAM>(Column),
                     reinterpret_cast<LPARAM>(&item));
        return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
    }
    static void ClickHeader(const frmExportTable& Window, int Column) {
        NMLISTVIEW click{};
        click.hdr.hwndFrom = GetDlgItem(Window.Handle(), TableListControlId);
        click.hdr.idFrom = TableListControlId;
        click.hdr.code = LVN_COLUMNCLICK;
        click.iItem = -1;
        click.iSubItem = Column;
        SendMessageW(Window.Handle(), WM_NOTIFY, TableListControlId,
                     reinterpret_cast<LPARAM>(&click));
    }
    // A key pressed in the control that has the focus, as the program's message loop hands it
    // to the open table windows first.
    void PressKey(WPARAM Key, const std::vector<int>& Held = {}) {
        const HeldKeys held(Held);
        MSG key{GetFocus(), WM_KEYDOWN, Key, 1, 0, {}};
        if (!Windows.HandleKeys(key)) {
            TranslateMessage(&key);
            DispatchMessageW(&key);
        }
    }

    ScratchDir Scratch;
    ExportTableWindows Windows{GetModuleHandleW(nullptr), nullptr};
};

TEST_F(ExportTableWindowTest, ShowsEveryExportInItsStandardControls) {
    const frmExportTable& window = OpenImage({"Beta", "Alpha", "Gamma"}, "three.dll");
    wchar_t className[64] = {};
    GetClassNameW(window.Handle(), className, ARRAYSIZE(className));
    EXPECT_STREQ(className, L"frmExportTable");
    EXPECT_EQ(TextOf(window.Handle()), L"three.dll - Export Table");
    EXPECT_TRUE(IsWindowVisible(window.Handle()));
    const LONG_PTR frame = GetWindowLongPtrW(window.Handle(), GWL_STYLE);
    EXPECT_EQ(frame & (WS_THICKFRAME | WS_MAXIMIZEBOX), WS_THICKFRAME | WS_MAXIMIZEBOX);

    const HWND list = Table(window);
    EXPECT_EQ(ClassOf(list), WC_LISTVIEWW);
    const LONG_PTR style = GetWindowLongPtrW(list, GWL_STYLE);
    EXPECT_EQ(style & LVS_TYPEMASK, LVS_REPORT);
    EXPECT_EQ(style & (LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_SINGLESEL),
              LVS_OWNERDATA | LVS_SHOWSELALWAYS);
    EXPECT_TRUE(ListView_GetExtendedListViewStyle(list) & LVS_EX_FULLROWSELECT);

    std::vector<std::wstring> headers;
    const HWND header = ListView_GetHeader(list);
    for (int column = 0; column < Header_GetItemCount(header); ++column) {
        wchar_t text[64] = {};
        HDITEMW item{};
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = ARRAYSIZE(text);
        Header_GetItem(header, column, &item);
        headers.push_back(text);
    }
    EXPECT_EQ(headers, (std::vector<std::wstring>{L"Ordinal", L"Hint", L"Name", L"Address",
                                                  L"Forwarded to", L"Resolves to", L"Demangled"}));

    // In ordinal order, every column as other programs read it.
    ASSERT_EQ(RowCount(list), 3);
    EXPECT_EQ(Names(list), (std::vector<std::wstring>{L"Beta", L"Alpha", L"Gamma"}));
    EXPECT_EQ(Cell(list, 0, 0), L"1");
    EXPECT_EQ(Cell(list, 0, 3).substr(0, 2), L"0x");
    EXPECT_EQ(Cell(list, 0, 3).size(), 10u);
    EXPECT_EQ(Cell(list, 0, 4), L"");
    EXPECT_EQ(StatusText(window), L"3 exports");

    const HWND filter = Part(window, TableFilterControlId);
    EXPECT_EQ(ClassOf(filter), L"Edit");
    const HWND details = Part(window, TableDetailsControlId);
    EXPECT_EQ(GetWindowLongPtrW(details, GWL_STYLE) & (ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL),
              ES_MULTILINE | ES_READONLY);
    EXPECT_EQ(ClassOf(Part(window, TableStatusControlId)), STATUSCLASSNAMEW);
}

// Dispatches the thread's messages, timers included, until Done answers true or ten seconds pass.
template <typename Condition> bool PumpUntil(Condition Done) {
    const ULONGLONG deadline = GetTickCount64() + 10'000;
    MSG message{};
    while (!Done()) {
        if (GetTickCount64() > deadline)
            return false;
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
    }
    return true;
}

TEST_F(ExportTableWindowTest, ResolvesToFillsFromTimersAndAgainInAFolderTypedAtTheMenusPrompt) {
    std::filesystem::create_directories(Scratch / "image");
    std::filesystem::create_directories(Scratch / "system");
    WriteImage(Scratch / "system" / "Elsewhere.dll", {"Fn"});
    PeRecipe recipe;
    PeExport forwarder;
    forwarder.Name = "Far";
    forwarder.Forwarder = "elsewhere.Fn";
    recipe.Exports = {forwarder};
    const PeImage image = WritePe(recipe);
    {
        std::ofstream out(Scratch / "image" / "far.dll", std::ios::binary);
        out.write(reinterpret_cast<const char*>(image.Bytes.data()),
                  static_cast<std::streamsize>(image.Bytes.size()));
    }
    Windows.OpenPath(PathText(Scratch / "image" / "far.dll"));
    ASSERT_FALSE(Windows.OpenWindows().empty());
    const frmExportTable& window = *Windows.OpenWindows().back();
    const HWND list = Table(window);
    EXPECT_EQ(Cell(list, 0, 5), L"") << "filled after the window is shown";
    EXPECT_TRUE(PumpUntil([&] { return !Cell(list, 0, 5).empty(); }));
    EXPECT_EQ(Cell(list, 0, 5).rfind(L"none (module elsewhere.dll not found", 0), 0u)
        << Cell(list, 0, 5);

    const std::wstring system = (Scratch / "system").wstring();
    std::deque<ModalDriver::Step> steps;
    steps.push_back([&](HWND dialog) {
        EXPECT_EQ(TextOf(dialog), L"System Folder");
        SetWindowTextW(GetDlgItem(dialog, PromptEditControlId), system.c_str());
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    {
        const ModalDriver driver(window.Handle(), std::move(steps));
        SendMessageW(window.Handle(), WM_COMMAND, TableSystemFolderCommandId, 0);
    }
    EXPECT_TRUE(PumpUntil([&] {
        return Cell(list, 0, 5) == L"Elsewhere.dll!Fn (ordinal 1, address 0x00001000)";
    })) << Cell(list, 0, 5);
}

TEST_F(ExportTableWindowTest, HeaderClicksSortWithTheirArrowAndFilterKeepsTheSortedOrder) {
    const frmExportTable& window = OpenImage({"Beta", "Alpha", "Gamma", "Alphabet"});
    const HWND list = Table(window);
    EXPECT_EQ(HeaderFormat(list, 2), 0);

    ClickHeader(window, 2);
    EXPECT_EQ(HeaderFormat(list, 2), HDF_SORTUP);
    EXPECT_EQ(Names(list), (std::vector<std::wstring>{L"Alpha", L"Alphabet", L"Beta", L"Gamma"}));
    ClickHeader(window, 2);
    EXPECT_EQ(HeaderFormat(list, 2), HDF_SORTDOWN);
    EXPECT_EQ(Names(list), (std::vector<std::wstring>{L"Gamma", L"Beta", L"Alphabet", L"Alpha"}));
    ClickHeader(window, 0);
    EXPECT_EQ(HeaderFormat(list, 2), 0) << "one arrow, on the sorted column";
    EXPECT_EQ(HeaderFormat(list, 0), HDF_SORTUP);

    ClickHeader(window, 2);
    ClickHeader(window, 2);
    SetWindowTextW(Part(window, TableFilterControlId), L"ALPHA");
    EXPECT_EQ(Names(list), (std::vector<std::wstring>{L"Alphabet", L"Alpha"}));
    EXPECT_EQ(StatusText(window), L"2 of 4 exports");
}

TEST_F(ExportTableWindowTest, EscapeClearsTheFilterFirstAndThenClosesTheWindow) {
    const frmExportTable& window = OpenImage({"Beta", "Alpha", "Gamma"});
    const HWND handle = window.Handle();
    PressKey('F', {VK_CONTROL});
    EXPECT_EQ(GetFocus(), Part(window, TableFilterControlId)) << "Ctrl+F focuses the filter";
    SetWindowTextW(Part(window, TableFilterControlId), L"zz");
    EXPECT_EQ(RowCount(Table(window)), 0);
    EXPECT_EQ(StatusText(window), L"0 of 3 exports");

    PressKey(VK_ESCAPE);
    EXPECT_EQ(TextOf(Part(window, TableFilterControlId)), L"");
    EXPECT_EQ(RowCount(Table(window)), 3);
    EXPECT_TRUE(IsWindow(handle));

    PressKey(VK_ESCAPE);
    // The window closes once the key's command has returned.
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_TRUE(Windows.OpenWindows().empty());
}

TEST_F(ExportTableWindowTest, CtrlAThenCtrlCOrCopyNamesCopyTheRowsShown) {
    const frmExportTable& window = OpenImage({"Beta", "Alpha"});
    SetFocus(Table(window));
    PressKey('A', {VK_CONTROL});
    EXPECT_EQ(ListView_GetSelectedCount(Table(window)), 2u);
    PressKey('C', {VK_CONTROL});
    const std::wstring copied = ClipboardText();
    EXPECT_EQ(copied.substr(0, copied.find(L'\r')),
              L"ordinal\thint\tname\taddress\tforwarder\tdemangled");
    EXPECT_NE(copied.find(L"\tBeta\t"), std::wstring::npos);
    EXPECT_LT(copied.find(L"\tBeta\t"), copied.find(L"\tAlpha\t"));

    // The menu's Copy Names: the names alone, a line each.
    SendMessageW(window.Handle(), WM_COMMAND, TableCopyNamesCommandId, 0);
    EXPECT_EQ(ClipboardText(), L"Beta\r\nAlpha\r\n");

    // In the filter field, Ctrl+C copies the field's selected text instead.
    const HWND filter = Part(window, TableFilterControlId);
    SetFocus(filter);
    SetWindowTextW(filter, L"Bet");
    PressKey('A', {VK_CONTROL});
    PressKey('C', {VK_CONTROL});
    EXPECT_EQ(ClipboardText(), L"Bet");
}

// The details pane shows the current row's escapes; a copy of all of it or of a part gives the
// real characters, and a part that cuts an escape keeps what it cut as it reads.
TEST_F(ExportTableWindowTest, CopyingFromTheDetailsPaneGivesTheRealName) {
    // A C1 control: the fixed ANSI code page has no right-to-left override.
    const frmExportTable& window = OpenImage({"Tab\tName\x81\\"});
    const HWND list = Table(window);
    SetFocus(list);
    ListView_SetItemState(list, 0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    const HWND details = Part(window, TableDetailsControlId);
    const std::wstring shownName = L"Tab\\tName\\u{0081}\\\\";
    ASSERT_EQ(TextOf(details).rfind(L"Name: " + shownName + L"\r\n", 0), 0u);
    const std::wstring realName = L"Tab\tName\u0081\\";

    SetFocus(details);
    PressKey('A', {VK_CONTROL});
    PressKey('C', {VK_CONTROL});
    EXPECT_EQ(ClipboardText().rfind(L"Name: " + realName + L"\r\n", 0), 0u) << ClipboardText();

    // The name alone, as the context menu's Copy sends it.
    Edit_SetSel(details, 6, 6 + static_cast<int>(shownName.size()));
    SendMessageW(details, WM_COPY, 0, 0);
    EXPECT_EQ(ClipboardText(), realName);

    // Cut inside \u{0081}: the whole escapes before it are real, the cut one stays.
    const std::wstring cut = L"Tab\\tName\\u{00";
    Edit_SetSel(details, 6, 6 + static_cast<int>(cut.size()));
    SendMessageW(details, WM_COPY, 0, 0);
    EXPECT_EQ(ClipboardText(), L"Tab\tName\\u{00");
}

TEST_F(ExportTableWindowTest, SeveralWindowsStayOpenSideBySide) {
    const frmExportTable& first = OpenImage({"Alpha"}, "first.dll");
    const frmExportTable& second = OpenImage({"Beta", "Gamma"}, "second.dll");
    ASSERT_EQ(Windows.OpenWindows().size(), 2u);
    EXPECT_NE(first.Handle(), second.Handle());
    EXPECT_EQ(RowCount(Table(first)), 1);
    EXPECT_EQ(RowCount(Table(second)), 2);
    EXPECT_EQ(TextOf(first.Handle()), L"first.dll - Export Table");
}

TEST_F(ExportTableWindowTest, ADroppedFileOpensInTheSameWindowInPlaceOfTheLastOne) {
    const frmExportTable& window = OpenImage({"Alpha", "Beta"}, "first.dll");
    EXPECT_NE(GetWindowLongPtrW(window.Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
    SetWindowTextW(Part(window, TableFilterControlId), L"Beta");
    ASSERT_EQ(RowCount(Table(window)), 1);

    const std::filesystem::path second = Scratch / "second.dll";
    WriteImage(second, {"Gamma", "Delta", "Epsilon"});
    Drop(window.Handle(), {second, Scratch / "first.dll"});
    EXPECT_EQ(TextOf(window.Handle()), L"second.dll - Export Table");
    EXPECT_EQ(Names(Table(window)), (std::vector<std::wstring>{L"Gamma", L"Delta", L"Epsilon"}));
    EXPECT_EQ(TextOf(Part(window, TableFilterControlId)), L"") << "a new file starts unfiltered";
    EXPECT_EQ(StatusText(window), L"3 exports");
    EXPECT_EQ(Windows.OpenWindows().size(), 1u);
}

TEST_F(ExportTableWindowTest, AFileThatCannotBeReadOpensNoWindowAndShowsTheReadersBox) {
    std::vector<ShownBox> boxes;
    std::deque<ModalDriver::Step> steps{NoteBox(boxes)};
    {
        const ModalDriver driver(nullptr, std::move(steps));
        Windows.OpenPath(PathText(Scratch / "missing.dll"));
    }
    EXPECT_TRUE(Windows.OpenWindows().empty());
    EXPECT_EQ(boxes,
              (std::vector<ShownBox>{{L"API call: File APIs", L"The DLL file was invalid!"}}));
}

} // namespace
} // namespace orvane::testing
