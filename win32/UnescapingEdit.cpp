#include "win32/UnescapingEdit.h"

#include "common/Escaping.h"
#include "common/Utf8.h"
#include "win32/Clipboard.h"
#include "win32/ErrorBox.h"
#include "win32/Win32Error.h"
#include "win32/WindowText.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>
#include <string_view>

namespace orvane::win32 {
namespace {

constexpr UINT_PTR UnescapingSubclassId = 1;

void CopySelectionUnescaped(HWND Edit) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(Edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const Text text = WindowText(Edit);
    end = std::min<DWORD>(end, static_cast<DWORD>(text.size()));
    // As the Edit's own Copy, nothing selected leaves the clipboard as it is.
    if (start >= end)
        return;
    const std::u16string_view selected = std::u16string_view(text).substr(start, end - start);
    PutTextOnClipboard(Edit, ToUtf8(Unescaped(selected)));
}

LRESULT CALLBACK UnescapingProcedure(HWND Edit, UINT Message, WPARAM W, LPARAM L, UINT_PTR,
                                     DWORD_PTR) {
    switch (Message) {
    case WM_COPY:
        try {
            CopySelectionUnescaped(Edit);
        } catch (...) {
            ShowErrorBox(GetAncestor(Edit, GA_ROOT), std::current_exception());
        }
        return 0;
    case WM_NCDESTROY:
        RemoveWindowSubclass(Edit, UnescapingProcedure, UnescapingSubclassId);
        break;
    default:
        break;
    }
    return DefSubclassProc(Edit, Message, W, L);
}

} // namespace

void UnescapeCopies(HWND Edit) {
    if (!SetWindowSubclass(Edit, UnescapingProcedure, UnescapingSubclassId, 0))
        RaiseLastError(u"Window", u"The text's copy could not be set up");
}

} // namespace orvane::win32
