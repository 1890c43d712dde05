// Where the program's own dialogs open.
#pragma once

#include <windows.h>

namespace orvane::win32 {

// Centres the dialog over its owner, kept inside the owner's monitor's work area.
void CentreOnOwner(HWND Dialog);

// Child's bounds in Dialog's client coordinates.
RECT ChildBounds(HWND Dialog, HWND Child);

// The work area of the monitor that most of Window lies on.
RECT WorkAreaOf(HWND Window);

} // namespace orvane::win32
