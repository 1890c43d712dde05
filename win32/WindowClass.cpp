#include "win32/WindowClass.h"

#include "resources/ResourceIds.h"
#include "win32/Win32Error.h"

namespace orvane::win32 {

void RegisterProgramWindowClass(HINSTANCE Instance, WNDPROC Procedure, const wchar_t* ClassName,
                                const Text& Failure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = Instance;
    // The icon at the system's size, for what shows the class's icon (Alt+Tab); each window sets
    // its own for its DPI.
    windowClass.hIcon =
        static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(ORVANE_ICON),
                                      IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = ClassName;
    if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        RaiseLastError(u"Window", Failure);
}

} // namespace orvane::win32
