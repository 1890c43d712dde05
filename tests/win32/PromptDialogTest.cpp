// The prompt as a user and an automation tool meet it: a #32770 dialog owned by the window,
// which it disables, with the prompt text, the default selected in a plain Edit that has the
// focus, OK and Cancel; and what each way of closing it answers.
#include "tests/support/NamedRow.h"
#include "tests/support/TestText.h"
#include "tests/win32/ModalDriver.h"
#include "tests/win32/OpenWindow.h"
#include "win32/ControlIds.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::testing {
namespace {

using namespace orvane::win32;

using PromptDialogTest = OpenWindow;

TEST_F(PromptDialogTest, IsAnOwnedDialogWithThePromptTheDefaultSelectedAndTwoButtons) {
    const Text path = u"C:\\windows\\system32\\shell32.dll";
    std::deque<ModalDriver::Step> steps;
    steps.push_back([&](HWND dialog) {
        EXPECT_EQ(ClassOf(dialog), L"#32770");
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), Main());
        EXPECT_FALSE(IsWindowEnabled(Main())) << "the window is disabled while the prompt is up";
        EXPECT_EQ(TextOf(dialog), L"DLL APIs");

        const HWND text = GetDlgItem(dialog, PromptTextControlId);
        EXPECT_EQ(_wcsicmp(ClassOf(text).c_str(), L"Static"), 0);
        EXPECT_EQ(TextOf(text), L"Enter DLL file.");

        const HWND edit = GetDlgItem(dialog, PromptEditControlId);
        EXPECT_EQ(_wcsicmp(ClassOf(edit).c_str(), L"Edit"), 0);
        EXPECT_EQ(TextOf(edit), Wide(path));
        const LONG_PTR style = GetWindowLongPtrW(edit, GWL_STYLE);
        EXPECT_NE(style & ES_AUTOHSCROLL, 0);
        EXPECT_EQ(style & (ES_MULTILINE | ES_PASSWORD | ES_READONLY), 0);
        DWORD start = 1, end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, path.size()) << "all of the default selected";
        EXPECT_EQ(GetFocus(), edit);

        for (const auto& [id, caption] : {std::pair{IDOK, L"OK"}, std::pair{IDCANCEL, L"Cancel"}}) {
            const HWND button = GetDlgItem(dialog, id);
            EXPECT_EQ(_wcsicmp(ClassOf(button).c_str(), L"Button"), 0) << "button " << id;
            EXPECT_EQ(TextOf(button), caption) << "button " << id;
        }
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    const ModalDriver driver(Main(), std::move(steps));
    Window.Services().InputBox(u"Enter DLL file.", u"DLL APIs", path);
    EXPECT_TRUE(IsWindowEnabled(Main())) << "enabled again once the prompt is closed";
}

enum class Close { EnterKey, OkButton, EscapeKey, CancelButton, CloseBox };

struct AnswerRow : NamedRow {
    Text Default;
    // Typed over the default before closing, when given.
    std::optional<Text> Typed;
    Close How;
    Text Answer;
};

class PromptAnswerTest : public OpenWindow, public ::testing::WithParamInterface<AnswerRow> {};

TEST_P(PromptAnswerTest, GivesTheEntryWhenConfirmedAndTheEmptyTextWhenCancelled) {
    const AnswerRow& row = GetParam();
    std::deque<ModalDriver::Step> steps;
    steps.push_back([&](HWND dialog) {
        const HWND edit = GetDlgItem(dialog, PromptEditControlId);
        if (row.Typed)
            SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide(*row.Typed).c_str()));
        switch (row.How) {
        case Close::EnterKey:
            PressKey(dialog, VK_RETURN);
            break;
        case Close::EscapeKey:
            PressKey(dialog, VK_ESCAPE);
            break;
        case Close::OkButton:
            SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
            break;
        case Close::CancelButton:
            SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
            break;
        case Close::CloseBox:
            PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        }
    });
    const ModalDriver driver(Main(), std::move(steps));
    EXPECT_EQ(Window.Services().InputBox(u"Enter Find Text.", u"DLL APIs", row.Default),
              row.Answer);
}

const Text LongPath = u"C:\\" + [] {
    Text folders;
    for (int i = 0; i < 120; ++i)
        folders += u"folder" + Text(1, char16_t(u'a' + i % 26)) + u"\\";
    return folders;
}() + u"library.dll";

INSTANTIATE_TEST_SUITE_P(
    Win32Prompt, PromptAnswerTest,
    ::testing::Values(
        AnswerRow{{"EnterConfirmsTheDefault"},
                  u"shell32.dll",
                  std::nullopt,
                  Close::EnterKey,
                  u"shell32.dll"},
        AnswerRow{{"OkConfirmsWhatWasTyped"},
                  u"shell32.dll",
                  Text(u"kernel32.dll"),
                  Close::OkButton,
                  u"kernel32.dll"},
        AnswerRow{{"EnterConfirmsAnEmptyEntry"}, u"shell32.dll", Text(), Close::EnterKey, u""},
        AnswerRow{{"EscapeCancels"}, u"shell32.dll", std::nullopt, Close::EscapeKey, u""},
        AnswerRow{
            {"CancelDropsWhatWasTyped"}, u"", Text(u"kernel32.dll"), Close::CancelButton, u""},
        AnswerRow{{"CloseBoxCancels"}, u"shell32.dll", std::nullopt, Close::CloseBox, u""},
        AnswerRow{{"LongDefaultComesBackWhole"}, LongPath, std::nullopt, Close::EnterKey, LongPath},
        AnswerRow{{"LongTypedTextComesBackWhole"},
                  u"",
                  LongPath + LongPath,
                  Close::OkButton,
                  LongPath + LongPath}),
    RowName);

TEST_F(PromptDialogTest, PromptOfManyLinesShowsWholeAboveTheEntryField) {
    const Text prompt = u"Enter the path of a DLL & press OK. The list then shows every name that "
                        u"the library exports, in the order of its export table, and the caption "
                        u"gives their count; names that are longer than the list scroll sideways.";
    std::deque<ModalDriver::Step> steps;
    steps.push_back([&](HWND dialog) {
        const HWND text = GetDlgItem(dialog, PromptTextControlId);
        EXPECT_EQ(TextOf(text), Wide(prompt)) << "the ampersand is no mnemonic";
        EXPECT_NE(GetWindowLongPtrW(text, GWL_STYLE) & SS_NOPREFIX, 0);

        RECT room{};
        GetClientRect(text, &room);
        const HDC dc = GetDC(text);
        const HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(text, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        RECT needed{0, 0, room.right, 0};
        DrawTextW(dc, Wide(prompt).c_str(), -1, &needed,
                  DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL | DT_EXPANDTABS);
        SelectObject(dc, old);
        ReleaseDC(text, dc);
        EXPECT_GE(needed.bottom, 3 * metrics.tmHeight) << "the text takes several lines";
        EXPECT_GE(room.bottom, needed.bottom);

        const Bounds textAt = BoundsOf(text);
        const Bounds editAt = BoundsOf(GetDlgItem(dialog, PromptEditControlId));
        const Bounds okAt = BoundsOf(GetDlgItem(dialog, IDOK));
        RECT client{};
        GetClientRect(dialog, &client);
        EXPECT_LE(textAt.Top + textAt.Height, editAt.Top);
        EXPECT_LE(editAt.Top + editAt.Height, okAt.Top);
        EXPECT_LE(okAt.Top + okAt.Height, client.bottom);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    const ModalDriver driver(Main(), std::move(steps));
    Window.Services().InputBox(prompt, u"DLL APIs", u"");
}

} // namespace
} // namespace orvane::testing
