// Shows an error that no command caught, where it cannot be carried further: out of a window
// procedure, or out of the program's start.
#pragma once

#include <windows.h>

#include <exception>

namespace orvane::win32 {

// A warning box owned by Owner (null for none) with the error's description, titled with its
// source. Showing it can fail too; that failure has nowhere left to go.
void ShowErrorBox(HWND Owner, std::exception_ptr Error) noexcept;

} // namespace orvane::win32
