// Files dropped on the window, as the shell hands them over in WM_DROPFILES: the first is listed
// as if its path had been typed into the Open prompt, also where the ANSI code page cannot
// write its name, and its details are read from that same file.
#include "commands/AppTitle.h"
#include "tests/support/NamedRow.h"
#include "tests/win32/ListedWindow.h"
#include "tests/win32/ModalDriver.h"
#include "tests/win32/ShellDrop.h"

#include <gtest/gtest.h>

#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

using namespace orvane::win32;

std::vector<std::wstring> Entries(WindowServices& Services) {
    std::vector<std::wstring> entries;
    for (std::int32_t i = 0; i < Services.ListCount(); ++i)
        entries.push_back(Wide(Services.ListText(i)));
    return entries;
}

using DropTest = ListedWindow;

TEST_F(DropTest, WindowTakesDroppedFiles) {
    EXPECT_NE(GetWindowLongPtrW(Main(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
}

TEST_F(DropTest, ListsTheFirstOfSeveralFilesAndProposesItNext) {
    const std::filesystem::path first = Scratch / "first.dll";
    const std::filesystem::path second = Scratch / "second.dll";
    WriteImage(first, {"Alpha", "Beta", "Gamma"});
    WriteImage(second, {"One", "Two"});
    {
        const ModalDriver noDialog(Main(), {});
        Drop(Main(), {first, second});
    }
    EXPECT_EQ(Entries(Window.Services()),
              (std::vector<std::wstring>{L"Alpha(...)", L"Beta(...)", L"Gamma(...)"}));
    EXPECT_EQ(TextOf(Main()), Wide(ApplicationTitle()) + L" 3 Api's");

    // The dropped path is the last one: the Open prompt proposes it.
    std::wstring proposed;
    std::deque<ModalDriver::Step> steps;
    steps.push_back([&](HWND prompt) {
        proposed = TextOf(GetDlgItem(prompt, PromptEditControlId));
        PostMessageW(prompt, WM_COMMAND, IDOK, 0);
    });
    const ModalDriver driver(Main(), std::move(steps));
    SendMessageW(Control(OpenControlId), BM_CLICK, 0, 0);
    EXPECT_EQ(proposed, first.wstring());
}

// A file name in and outside the ANSI code page (1252 under the test's Wine).
struct DroppedNameRow : NamedRow {
    const char8_t* FileName;
};

class DroppedNameTest : public ListedWindow,
                        public ::testing::WithParamInterface<DroppedNameRow> {};

TEST_P(DroppedNameTest, ListsTheFileAndShowsItsDetails) {
    const std::filesystem::path path = Scratch / GetParam().FileName;
    WriteImage(path, {"Alpha", "Beta", "Gamma"});
    {
        const ModalDriver noDialog(Main(), {});
        Drop(Main(), {path});
    }
    EXPECT_EQ(Entries(Window.Services()),
              (std::vector<std::wstring>{L"Alpha(...)", L"Beta(...)", L"Gamma(...)"}));

    // The details come from the export table, which is read from the file once more.
    std::vector<ShownBox> boxes;
    std::deque<ModalDriver::Step> steps;
    steps.push_back(NoteBox(boxes));
    const ModalDriver driver(Main(), std::move(steps));
    Window.Services().SetListIndex(1);
    SetFocus(List());
    MSG enter{List(), WM_KEYDOWN, VK_RETURN, 1, 0, {}};
    EXPECT_TRUE(Window.HandleKeys(enter));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Title, L"Beta");
    EXPECT_EQ(boxes[0].Message.substr(0, 12), L"Name: Beta\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Win32Drop, DroppedNameTest,
    ::testing::Values(DroppedNameRow{{"InTheAnsiCodePage"}, u8"caf\u00E9.dll"},
                      DroppedNameRow{{"Japanese"}, u8"\u65E5\u672C.dll"},
                      DroppedNameRow{{"Emoji"}, u8"smile \U0001F600.dll"},
                      // Code page 1252 writes U+0101 as "a": the name must not become "a.dll".
                      DroppedNameRow{{"BestFitLookAlike"}, u8"\u0101.dll"}),
    RowName);

} // namespace
} // namespace orvane::testing
