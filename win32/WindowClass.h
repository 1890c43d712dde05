// The window class of each of the program's top-level windows.
#pragma once

#include "common/Text.h"
#include "win32/ErrorBox.h"

#include <windows.h>

#include <exception>

namespace orvane::win32 {

// Registers ClassName for Procedure with the program's icon, the arrow and the dialog face, once
// per process: a class that is there already is kept. Raises a RaisedError saying Failure when
// the class cannot be registered.
void RegisterProgramWindowClass(HINSTANCE Instance, WNDPROC Procedure, const wchar_t* ClassName,
                                const Text& Failure);

// The body of a window class's procedure for an Owner object passed as CreateWindowExW's last
// parameter: WM_NCCREATE keeps the object in the window's user data and its handle in Handle;
// every message from then on goes to Handler. No exception may cross the window manager: what a
// handler lets escape is shown in a box here.
template <typename Owner>
LRESULT RouteToOwner(HWND Window, UINT Message, WPARAM W, LPARAM L, HWND Owner::*Handle,
                     LRESULT (Owner::*Handler)(UINT, WPARAM, LPARAM)) noexcept {
    if (Message == WM_NCCREATE) {
        auto* created = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(L)->lpCreateParams);
        created->*Handle = Window;
        SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* self = reinterpret_cast<Owner*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
    if (self == nullptr)
        return DefWindowProcW(Window, Message, W, L);
    try {
        return (self->*Handler)(Message, W, L);
    } catch (...) {
        ShowErrorBox(Window, std::current_exception());
        return 0;
    }
}

} // namespace orvane::win32
