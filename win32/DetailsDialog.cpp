#include "win32/DetailsDialog.h"

#include "resources/ResourceIds.h"
#include "win32/ControlIds.h"
#include "win32/DialogPlacement.h"
#include "win32/GdiHandles.h"
#include "win32/WideText.h"
#include "win32/Win32Error.h"
#include "win32/WindowText.h"

#include <algorithm>
#include <exception>

namespace orvane::win32 {
namespace {

struct DetailsState {
    const Text& Details;
    const Text& Title;
    std::exception_ptr Error;
};

RECT BoundsIn(HWND Dialog, HWND Child) {
    RECT bounds{};
    GetWindowRect(Child, &bounds);
    MapWindowPoints(nullptr, Dialog, reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

// The text's room grows to its widest line and its lines, as far as the work area allows; past
// that the text wraps, and scrolls.
void FitToDetails(HWND Dialog, const Text& Details) {
    const HWND text = GetDlgItem(Dialog, DetailsTextControlId);
    const HWND ok = GetDlgItem(Dialog, IDOK);
    RECT frame{};
    GetWindowRect(Dialog, &frame);
    const RECT textBounds = BoundsIn(Dialog, text);
    const RECT okBounds = BoundsIn(Dialog, ok);
    RECT needed{0, 0, 0, 0};
    {
        const WindowDC dc(text);
        const SelectedObject font(dc.Get(),
                                  reinterpret_cast<HGDIOBJ>(SendMessageW(text, WM_GETFONT, 0, 0)));
        DrawTextW(dc.Get(), WideText(Details), static_cast<int>(Details.size()), &needed,
                  DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    }
    // Beside the text: the Edit's frame, margins and scroll bar, and the dialog's own margins.
    const int editExtra = GetSystemMetrics(SM_CXVSCROLL) + 16;
    const int outerWidth = (frame.right - frame.left) - (textBounds.right - textBounds.left);
    const int outerHeight = (frame.bottom - frame.top) - (textBounds.bottom - textBounds.top);
    const RECT work =
        WorkAreaOf(GetWindow(Dialog, GW_OWNER) != nullptr ? GetWindow(Dialog, GW_OWNER) : Dialog);
    const int textWidth = std::clamp(static_cast<int>(needed.right) + editExtra,
                                     int(textBounds.right - textBounds.left),
                                     int(work.right - work.left) - outerWidth);
    const int textHeight =
        std::clamp(static_cast<int>(needed.bottom) + 8, int(textBounds.bottom - textBounds.top),
                   int(work.bottom - work.top) - outerHeight);
    SetWindowPos(text, nullptr, 0, 0, textWidth, textHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const int growX = textWidth - (textBounds.right - textBounds.left);
    const int growY = textHeight - (textBounds.bottom - textBounds.top);
    SetWindowPos(ok, nullptr, okBounds.left + growX, okBounds.top + growY, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(Dialog, nullptr, 0, 0, (frame.right - frame.left) + growX,
                 (frame.bottom - frame.top) + growY, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK DetailsProcedure(HWND Dialog, UINT Message, WPARAM W, LPARAM L) noexcept {
    if (Message == WM_INITDIALOG)
        SetWindowLongPtrW(Dialog, DWLP_USER, L);
    auto* state = reinterpret_cast<DetailsState*>(GetWindowLongPtrW(Dialog, DWLP_USER));
    if (state == nullptr)
        return FALSE;
    try {
        switch (Message) {
        case WM_INITDIALOG: {
            SetWindowTextOf(Dialog, state->Title);
            const HWND text = GetDlgItem(Dialog, DetailsTextControlId);
            SendMessageW(text, EM_SETLIMITTEXT, 0, 0);
            SetWindowTextOf(text, state->Details);
            FitToDetails(Dialog, state->Details);
            CentreOnOwner(Dialog);
            SetFocus(GetDlgItem(Dialog, IDOK));
            return FALSE; // the focus is set
        }
        case WM_COMMAND:
            if (LOWORD(W) == IDOK || LOWORD(W) == IDCANCEL) {
                EndDialog(Dialog, IDOK);
                return TRUE;
            }
            break;
        default:
            break;
        }
    } catch (...) {
        state->Error = std::current_exception();
        EndDialog(Dialog, IDABORT);
        return TRUE;
    }
    return FALSE;
}

} // namespace

void ShowDetailsBox(HWND Owner, const Text& Details, const Text& Title) {
    DetailsState state{Details, Title, nullptr};
    const INT_PTR result =
        DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(ORVANE_DETAILS_DIALOG), Owner,
                        DetailsProcedure, reinterpret_cast<LPARAM>(&state));
    if (result == -1 || result == 0)
        RaiseLastError(u"Details", u"The details could not be shown");
    if (state.Error)
        std::rethrow_exception(state.Error);
}

} // namespace orvane::win32
