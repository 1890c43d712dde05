// A read-only Edit whose text is escaped (common/Escaping.h): it shows the escaped form, and a
// copy of its selection (Ctrl+C, its context menu's Copy, or WM_COPY from its window) puts the
// real text on the clipboard, so that a name copied from it is the name itself.
#pragma once

#include <windows.h>

namespace orvane::win32 {

// Subclasses Edit for the rest of its life.
void UnescapeCopies(HWND Edit);

} // namespace orvane::win32
