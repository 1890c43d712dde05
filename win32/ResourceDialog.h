// A modal #32770 dialog from its template in the program's resources, owned by Owner (which it
// disables while it is up), with the caller's behaviour: the prompt and the details box.
#pragma once

#include "common/Text.h"

#include <windows.h>

#include <functional>

namespace orvane::win32 {

struct ResourceDialog {
    int TemplateId;
    // At WM_INITDIALOG; it sets the focus.
    std::function<void(HWND Dialog)> Start;
    // At each WM_COMMAND: the result to end the dialog with, or 0 to go on.
    std::function<INT_PTR(HWND Dialog, int Id)> Command;
    // The error raised when the dialog cannot be shown.
    Text Source;
    Text Description;
};

// The result the dialog ended with. An exception from Start or Command ends the dialog and is
// raised from here: it cannot cross the dialog manager.
INT_PTR ShowResourceDialog(HWND Owner, const ResourceDialog& Dialog);

} // namespace orvane::win32
