#include "win32/PromptDialog.h"

#include "win32/ControlIds.h"
#include "win32/DialogPlacement.h"
#include "win32/GdiHandles.h"
#include "win32/ResourceDialog.h"
#include "win32/WideText.h"
#include "win32/WindowText.h"

namespace orvane::win32 {
namespace {

// How the prompt text is drawn: the static control's own way with SS_EDITCONTROL and
// SS_NOPREFIX, so that measuring it gives the room it takes.
constexpr UINT PromptTextFormat =
    DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_EDITCONTROL;

struct PromptState {
    const Text& Prompt;
    const Text& Title;
    const Text& Default;
    Text Answer;
};

// Lets a prompt text longer than one line show whole: the text grows, and the entry field,
// the buttons and the dialog's bottom move down by as much.
void FitPromptText(HWND Dialog, const Text& Prompt) {
    const HWND text = GetDlgItem(Dialog, PromptTextControlId);
    RECT room{};
    GetClientRect(text, &room);
    RECT needed{0, 0, room.right, 0};
    {
        const WindowDC dc(text);
        const SelectedObject font(dc.Get(),
                                  reinterpret_cast<HGDIOBJ>(SendMessageW(text, WM_GETFONT, 0, 0)));
        DrawTextW(dc.Get(), WideText(Prompt), static_cast<int>(Prompt.size()), &needed,
                  PromptTextFormat | DT_CALCRECT);
    }
    const int grow = needed.bottom - room.bottom;
    if (grow <= 0)
        return;
    for (const int id : {PromptEditControlId, IDOK, IDCANCEL}) {
        const HWND control = GetDlgItem(Dialog, id);
        const RECT bounds = ChildBounds(Dialog, control);
        SetWindowPos(control, nullptr, bounds.left, bounds.top + grow, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetWindowPos(text, nullptr, 0, 0, room.right, needed.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT frame{};
    GetWindowRect(Dialog, &frame);
    SetWindowPos(Dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top + grow,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void StartPrompt(HWND Dialog, PromptState& State) {
    SetWindowTextOf(Dialog, State.Title);
    SetWindowTextOf(GetDlgItem(Dialog, PromptTextControlId), State.Prompt);
    const HWND edit = GetDlgItem(Dialog, PromptEditControlId);
    // No limit but the control's own: a long path must go in whole.
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    SetWindowTextOf(edit, State.Default);
    FitPromptText(Dialog, State.Prompt);
    CentreOnOwner(Dialog);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SetFocus(edit);
}

} // namespace

Text ShowPrompt(HWND Owner, const Text& Prompt, const Text& Title, const Text& Default) {
    PromptState state{Prompt, Title, Default, {}};
    const ResourceDialog dialog{
        ORVANE_PROMPT_DIALOG, [&state](HWND Dialog) { StartPrompt(Dialog, state); },
        [&state](HWND Dialog, int Id) -> INT_PTR {
            if (Id == IDOK)
                state.Answer = WindowText(GetDlgItem(Dialog, PromptEditControlId));
            return Id == IDOK || Id == IDCANCEL ? Id : 0;
        },
        u"Prompt", u"The prompt could not be shown"};
    return ShowResourceDialog(Owner, dialog) == IDOK ? state.Answer : Text();
}

} // namespace orvane::win32
