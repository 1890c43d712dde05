// The modal prompt: a #32770 dialog from its template in orvane.rc, owned by Owner (which it
// disables while it is up), with the prompt text, an entry field holding the default with all
// of it selected, and OK and Cancel. Enter is OK and Esc is Cancel.
#pragma once

#include "common/Text.h"

#include <windows.h>

namespace orvane::win32 {

// The text in the entry field when confirmed; the empty text when cancelled.
Text ShowPrompt(HWND Owner, const Text& Prompt, const Text& Title, const Text& Default);

} // namespace orvane::win32
