// Failures of the Win32 API as RaisedErrors: the system's error number and its own words.
#pragma once

#include <string_view>

namespace orvane::win32 {

// Raises the calling thread's last error: its number, Source, and What followed by the
// system's description, as in "The window could not be created: Not enough memory...".
[[noreturn]] void RaiseLastError(std::u16string_view Source, std::u16string_view What);

} // namespace orvane::win32
