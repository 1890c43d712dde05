#include "win32/WindowText.h"

#include "win32/WideText.h"
#include "win32/Win32Error.h"

#include <vector>

namespace orvane::win32 {

Text WindowText(HWND Window) {
    const int length = GetWindowTextLengthW(Window);
    if (length <= 0)
        return {};
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
    const int copied = GetWindowTextW(Window, buffer.data(), static_cast<int>(buffer.size()));
    return FromWide(buffer.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
}

void SetWindowTextOf(HWND Window, const Text& NewText) {
    if (!SetWindowTextW(Window, WideText(NewText)))
        RaiseLastError(u"Window", u"The window's text could not be set");
}

} // namespace orvane::win32
