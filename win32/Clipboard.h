// The system's clipboard, for the windows' copies.
#pragma once

#include <windows.h>

#include <string>

namespace orvane::win32 {

// Puts Utf8Text on the clipboard as Unicode text, in place of what it held; Owner opens the
// clipboard. Throws a RaisedError when the text cannot be put there.
void PutTextOnClipboard(HWND Owner, const std::string& Utf8Text);

} // namespace orvane::win32
