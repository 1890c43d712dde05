// The window class of each of the program's top-level windows.
#pragma once

#include "common/Text.h"

#include <windows.h>

namespace orvane::win32 {

// Registers ClassName for Procedure with the program's icon, the arrow and the dialog face, once
// per process: a class that is there already is kept. Raises a RaisedError saying Failure when
// the class cannot be registered.
void RegisterProgramWindowClass(HINSTANCE Instance, WNDPROC Procedure, const wchar_t* ClassName,
                                const Text& Failure);

} // namespace orvane::win32
