#include "win32/DetailsDialog.h"

#include "resources/ResourceIds.h"
#include "win32/ControlIds.h"
#include "win32/DialogPlacement.h"
#include "win32/GdiHandles.h"
#include "win32/ResourceDialog.h"
#include "win32/UnescapingEdit.h"
#include "win32/WideText.h"
#include "win32/WindowText.h"

#include <algorithm>

namespace orvane::win32 {
namespace {

// The text's room grows to its widest line and its lines, as far as the work area allows; past
// that the text wraps, and scrolls.
void FitToDetails(HWND Dialog, const Text& Details) {
    const HWND text = GetDlgItem(Dialog, DetailsTextControlId);
    const HWND ok = GetDlgItem(Dialog, IDOK);
    RECT frame{};
    GetWindowRect(Dialog, &frame);
    const RECT textBounds = ChildBounds(Dialog, text);
    const RECT okBounds = ChildBounds(Dialog, ok);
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

void StartDetails(HWND Dialog, const Text& Details, const Text& Title) {
    SetWindowTextOf(Dialog, Title);
    const HWND text = GetDlgItem(Dialog, DetailsTextControlId);
    SendMessageW(text, EM_SETLIMITTEXT, 0, 0);
    UnescapeCopies(text);
    SetWindowTextOf(text, Details);
    FitToDetails(Dialog, Details);
    CentreOnOwner(Dialog);
    SetFocus(GetDlgItem(Dialog, IDOK));
}

} // namespace

void ShowDetailsBox(HWND Owner, const Text& Details, const Text& Title) {
    const ResourceDialog dialog{
        ORVANE_DETAILS_DIALOG, [&](HWND Dialog) { StartDetails(Dialog, Details, Title); },
        [](HWND, int Id) -> INT_PTR { return Id == IDOK || Id == IDCANCEL ? IDOK : 0; }, u"Details",
        u"The details could not be shown"};
    ShowResourceDialog(Owner, dialog);
}

} // namespace orvane::win32
