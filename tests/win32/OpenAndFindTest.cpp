// What the Win32 window does around Open and Find: a listing gives the keyboard focus back to the
// list, a typed %VARIABLE% is expanded while the next prompt proposes the path as typed, and a
// match that Find selects is scrolled back to its start after a scroll to the right.
#include "commands/AppTitle.h"
#include "tests/win32/ListedWindow.h"
#include "tests/win32/ModalDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::testing {
namespace {

using namespace orvane::win32;

using OpenAndFindTest = ListedWindow;

// A prompt step that types Text and presses OK, noting the default it proposed.
ModalDriver::Step Answer(const std::wstring& Text, std::vector<std::wstring>& Defaults) {
    return [Text, &Defaults](HWND prompt) {
        Defaults.push_back(TextOf(GetDlgItem(prompt, PromptEditControlId)));
        SetDlgItemTextW(prompt, PromptEditControlId, Text.c_str());
        PostMessageW(prompt, WM_COMMAND, IDOK, 0);
    };
}

// Whatever button had the focus, after a listing, and after a failed one's box, the keys act on
// the list.
TEST_F(OpenAndFindTest, AListingGivesTheFocusBackToTheList) {
    const std::filesystem::path image = Scratch / "focus.dll";
    WriteImage(image, {"Alpha", "Beta"});
    for (const std::filesystem::path& typed : {image, Scratch / "missing.dll"}) {
        for (const int button : {OpenControlId, FindControlId}) {
            SetFocus(Control(button));
            ASSERT_EQ(GetFocus(), Control(button));
            std::vector<std::wstring> defaults;
            std::vector<ShownBox> boxes;
            std::deque<ModalDriver::Step> steps;
            steps.push_back(Answer(typed.wstring(), defaults));
            if (typed != image) // the invalid file's box
                steps.push_back(NoteBox(boxes));
            const ModalDriver driver(Main(), std::move(steps));
            SendMessageW(Control(OpenControlId), BM_CLICK, 0, 0);
            EXPECT_EQ(GetFocus(), List()) << typed.string() << " from " << button;
        }
    }
}

TEST_F(OpenAndFindTest, ATypedVariableIsExpandedAndProposedAsTypedNextTime) {
    WriteImage(Scratch / "expanded.dll", {"One", "Two", "Three"});
    ASSERT_TRUE(SetEnvironmentVariableW(L"ORVANE_TEST_FOLDER", Scratch.Path().wstring().c_str()));
    const std::wstring typed = L"%ORVANE_TEST_FOLDER%\\expanded.dll";
    std::vector<std::wstring> defaults;
    std::vector<ShownBox> boxes;
    {
        // A path that did not expand would bring the invalid file's box.
        std::deque<ModalDriver::Step> steps;
        steps.push_back(Answer(typed, defaults));
        const ModalDriver driver(Main(), std::move(steps));
        SendMessageW(Control(OpenControlId), BM_CLICK, 0, 0);
    }
    EXPECT_EQ(boxes, std::vector<ShownBox>{});
    EXPECT_EQ(TextOf(Main()), Wide(ApplicationTitle()) + L" 3 Api's");
    EXPECT_EQ(Window.Services().ListText(0), u"One(...)");
    {
        std::deque<ModalDriver::Step> steps;
        steps.push_back([&](HWND prompt) {
            defaults.push_back(TextOf(GetDlgItem(prompt, PromptEditControlId)));
            PostMessageW(prompt, WM_COMMAND, IDCANCEL, 0);
        });
        steps.push_back(NoteBox(boxes)); // the cancelled prompt's box
        const ModalDriver driver(Main(), std::move(steps));
        SendMessageW(Control(OpenControlId), BM_CLICK, 0, 0);
    }
    ASSERT_EQ(defaults.size(), 2u);
    EXPECT_EQ(defaults[1], typed);
    SetEnvironmentVariableW(L"ORVANE_TEST_FOLDER", nullptr);
}

// Entries far wider than the list, the last one short: scrolled fully right, a match would be an
// empty bar unless Find scrolls back.
TEST_F(OpenAndFindTest, FindScrollsTheListBackToTheStartOfTheMatch) {
    const std::string wide(300, 'W');
    ListImage({wide + "First", wide + "Second", "short"});
    SetFocus(List());
    std::vector<std::wstring> defaults;
    for (const std::wstring text : {L"second", L"short"}) {
        SendMessageW(List(), WM_HSCROLL, MAKEWPARAM(SB_RIGHT, 0), 0);
        ASSERT_GT(GetScrollPos(List(), SB_HORZ), 0) << "the list did not scroll right";
        std::deque<ModalDriver::Step> steps;
        steps.push_back(Answer(text, defaults));
        const ModalDriver driver(Main(), std::move(steps));
        SendMessageW(Control(FindControlId), BM_CLICK, 0, 0);
        EXPECT_EQ(GetScrollPos(List(), SB_HORZ), 0) << ::testing::PrintToString(text);
    }
    EXPECT_EQ(Window.Services().ListIndex(), 2);
}

} // namespace
} // namespace orvane::testing
