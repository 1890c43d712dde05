// The floor for the program's start-up: what any program with orvane.exe's manifest, static
// runtime and imported DLLs costs to start and show one window of the same size, captioned as
// the driver expects, with a message loop. orvane_win32_startup_bench starts it beside orvane.exe.
#include "commands/WindowLayout.h"

#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <objbase.h>
#include <shellapi.h>

namespace {

// One function of each DLL that orvane.exe imports, so that the loader maps and initialises the
// same DLLs; none is called.
void* const volatile Imports[] = {
    reinterpret_cast<void*>(&RegCloseKey),          // advapi32
    reinterpret_cast<void*>(&InitCommonControlsEx), // comctl32
    reinterpret_cast<void*>(&GetOpenFileNameW),     // comdlg32
    reinterpret_cast<void*>(&CreateFontIndirectW),  // gdi32
    reinterpret_cast<void*>(&CoTaskMemFree),        // ole32
    reinterpret_cast<void*>(&DragAcceptFiles),      // shell32
};

LRESULT CALLBACK Procedure(HWND Window, UINT Message, WPARAM W, LPARAM L) {
    if (Message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(Window, Message, W, L);
}

} // namespace

int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE, PWSTR, int CmdShow) {
    (void)Imports[0];
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = Instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"orvaneStartupFloor";
    if (RegisterClassExW(&windowClass) == 0)
        return 1;
    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    RECT frame{0, 0, orvane::ClientWidth, orvane::ClientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const HWND window = CreateWindowExW(
        0, windowClass.lpszClassName, L"View API's", style, CW_USEDEFAULT, CW_USEDEFAULT,
        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, Instance, nullptr);
    if (window == nullptr)
        return 1;
    ShowWindow(window, CmdShow);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
