#include "win32/PromptDialog.h"

#include "win32/ControlIds.h"
#include "win32/GdiHandles.h"
#include "win32/WideText.h"
#include "win32/Win32Error.h"
#include "win32/WindowText.h"

#include <exception>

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
    std::exception_ptr Error;
};

RECT ChildBounds(HWND Dialog, HWND Child) {
    RECT bounds{};
    GetWindowRect(Child, &bounds);
    MapWindowPoints(nullptr, Dialog, reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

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

// Centres the dialog over its owner, kept inside the owner's monitor's work area.
void CentreOnOwner(HWND Dialog) {
    const HWND owner = GetWindow(Dialog, GW_OWNER);
    RECT frame{}, over{};
    GetWindowRect(Dialog, &frame);
    if (owner == nullptr || !GetWindowRect(owner, &over))
        return;
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    int left = over.left + (over.right - over.left - width) / 2;
    int top = over.top + (over.bottom - over.top - height) / 2;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        left = left + width > work.right ? work.right - width : left;
        top = top + height > work.bottom ? work.bottom - height : top;
        left = left < work.left ? work.left : left;
        top = top < work.top ? work.top : top;
    }
    SetWindowPos(Dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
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

INT_PTR CALLBACK PromptProcedure(HWND Dialog, UINT Message, WPARAM W, LPARAM L) noexcept {
    if (Message == WM_INITDIALOG)
        SetWindowLongPtrW(Dialog, DWLP_USER, L);
    auto* state = reinterpret_cast<PromptState*>(GetWindowLongPtrW(Dialog, DWLP_USER));
    if (state == nullptr)
        return FALSE;
    try {
        switch (Message) {
        case WM_INITDIALOG:
            StartPrompt(Dialog, *state);
            return FALSE; // the focus is set
        case WM_COMMAND:
            if (LOWORD(W) == IDOK) {
                state->Answer = WindowText(GetDlgItem(Dialog, PromptEditControlId));
                EndDialog(Dialog, IDOK);
                return TRUE;
            }
            if (LOWORD(W) == IDCANCEL) {
                EndDialog(Dialog, IDCANCEL);
                return TRUE;
            }
            break;
        default:
            break;
        }
    } catch (...) {
        // An exception cannot cross the dialog manager: it is carried to ShowPrompt.
        state->Error = std::current_exception();
        EndDialog(Dialog, IDABORT);
        return TRUE;
    }
    return FALSE;
}

} // namespace

Text ShowPrompt(HWND Owner, const Text& Prompt, const Text& Title, const Text& Default) {
    PromptState state{Prompt, Title, Default, {}, nullptr};
    const INT_PTR result =
        DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(ORVANE_PROMPT_DIALOG), Owner,
                        PromptProcedure, reinterpret_cast<LPARAM>(&state));
    if (result == -1 || result == 0)
        RaiseLastError(u"Prompt", u"The prompt could not be shown");
    if (state.Error)
        std::rethrow_exception(state.Error);
    return result == IDOK ? state.Answer : Text();
}

} // namespace orvane::win32
