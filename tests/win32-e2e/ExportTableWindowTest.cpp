// The real orvane.exe's export table window, driven from this second process as automation
// tools and screen readers do: opened from the main window, its rows read back through the
// ListView's own messages, filtered by text put into its filter field, sorted by clicks on its
// header, closed by its keys and with the main window. Runs under Wine (tools/test-windows).
#include "tests/win32-e2e/ProgramDriver.h"
#include "tests/win32-e2e/TableWindowDriver.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

const std::string DllDir = ORVANE_E2E_DLL_DIR;

// The sample DLL's names in the unsigned order of their bytes: capitals before small letters.
const std::vector<std::wstring> SortedNames{L"AddEntry",      L"CloseArchive", L"FindFirstEntry",
                                            L"FindNextEntry", L"OpenArchive",  L"findLastEntry"};

class ExportTableWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Program = std::make_unique<ProgramDriver>(WindowsPath(ORVANE_E2E_PROGRAM));
        // Listed through the Open prompt, as a user would.
        Program->ClickControl(OpenButtonId);
        const Dialog prompt = Program->WaitForDialog();
        ASSERT_TRUE(prompt.IsPrompt);
        Program->SetPromptText(prompt, WindowsPath(DllDir + "/sample.dll"));
        Program->Press(prompt, IDOK);
        Program->WaitForCaptionChange(L"View API's");
        Dialog box;
        ASSERT_FALSE(Program->FindDialog(box)) << Narrow(box.StaticText);
    }

    // "Export Table..." in the main window, and the window it opens.
    std::unique_ptr<TableWindowDriver> OpenTable(const std::vector<HWND>& Known = {}) {
        PostMessageW(Program->Main(), WM_COMMAND, ExportTableCommandId, 0);
        return std::make_unique<TableWindowDriver>(*Program, Known);
    }

    std::unique_ptr<ProgramDriver> Program;
};

TEST_F(ExportTableWindowTest, OtherProgramsReadTheRowsAsShownFilteredAndSorted) {
    // The main window's selected entry (FindFirstEntry, third in table order) is the table's
    // selected row.
    PostMessageW(Program->Control(ListId), LB_SETCURSEL, 2, 0);
    Program->Settle();
    const std::unique_ptr<TableWindowDriver> table = OpenTable();
    const std::vector<int> selected = table->SelectedRows();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(table->Cell(selected[0], 2), L"FindFirstEntry");
    EXPECT_NE(table->Details().find(L"FindFirstEntry"), std::wstring::npos)
        << Narrow(table->Details());

    EXPECT_EQ(table->Caption(), L"sample.dll - Export Table");
    EXPECT_EQ(table->CueBanner(), L"Filter");
    EXPECT_EQ(table->Status(), L"6 exports");
    ASSERT_EQ(table->RowCount(), 6);

    // In ordinal order at first, with no sort arrow; every name once.
    const std::vector<std::wstring> ordinals = table->Column(0);
    EXPECT_TRUE(std::is_sorted(
        ordinals.begin(), ordinals.end(),
        [](const std::wstring& a, const std::wstring& b) { return std::stoi(a) < std::stoi(b); }));
    std::vector<std::wstring> names = table->Column(2);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, SortedNames);
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(table->SortArrow(column), 0) << "column " << column;
    const std::wstring address = table->Cell(0, 3);
    EXPECT_EQ(address.size(), 10u);
    EXPECT_EQ(address.substr(0, 2), L"0x");
    EXPECT_EQ(table->Cell(0, 4), L"") << "no forwarder";

    table->ClickHeader(2);
    EXPECT_EQ(table->SortArrow(2), HDF_SORTUP);
    EXPECT_EQ(table->Column(2), SortedNames);
    table->ClickHeader(2);
    EXPECT_EQ(table->SortArrow(2), HDF_SORTDOWN);
    EXPECT_EQ(table->Column(2),
              std::vector<std::wstring>(SortedNames.rbegin(), SortedNames.rend()));

    // The filter ignores case and keeps the sorted order.
    table->SetFilter(L"ENTRY");
    EXPECT_EQ(table->Column(2), (std::vector<std::wstring>{L"findLastEntry", L"FindNextEntry",
                                                           L"FindFirstEntry", L"AddEntry"}));
    EXPECT_EQ(table->Status(), L"4 of 6 exports");
    table->SetFilter(L"no such name");
    EXPECT_EQ(table->RowCount(), 0);
    EXPECT_EQ(table->Status(), L"0 of 6 exports");
}

TEST_F(ExportTableWindowTest, EscapeClearsTheFilterThenClosesAndTheMainWindowEndsTheProgram) {
    const std::unique_ptr<TableWindowDriver> first = OpenTable();
    const std::unique_ptr<TableWindowDriver> second = OpenTable({first->Window()});
    EXPECT_NE(first->Window(), second->Window());
    EXPECT_EQ(second->RowCount(), 6);

    second->SetFilter(L"Archive");
    EXPECT_EQ(second->RowCount(), 2);
    Program->PressKey(second->Control(TableListId), VK_ESCAPE);
    Program->Settle();
    EXPECT_EQ(Program->Text(second->Control(TableFilterId)), L"");
    EXPECT_EQ(second->RowCount(), 6);
    Program->PressKey(second->Control(TableListId), VK_ESCAPE);
    // The window closes once the key's command has returned.
    for (const ULONGLONG until = GetTickCount64() + 10000;
         IsWindow(second->Window()) && GetTickCount64() < until;)
        Sleep(5);
    EXPECT_FALSE(IsWindow(second->Window()));
    EXPECT_TRUE(IsWindowVisible(first->Window()));

    // The first stays open until the main window closes, which ends the program.
    EXPECT_EQ(Program->Close(), 0u);
    EXPECT_FALSE(IsWindow(first->Window()));
}

} // namespace
} // namespace orvane::testing
