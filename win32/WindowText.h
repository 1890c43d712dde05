// A window's text (its caption, or a control's text) read and written as the system's Text.
#pragma once

#include "common/Text.h"

#include <windows.h>

namespace orvane::win32 {

Text WindowText(HWND Window);
// Throws a RaisedError when the system refuses the text.
void SetWindowTextOf(HWND Window, const Text& NewText);

} // namespace orvane::win32
