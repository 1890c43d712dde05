// Owners of the GDI and USER objects that the window makes: each is released once, when its
// owner goes.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace orvane::win32 {

struct GdiObjectDeleter {
    void operator()(HGDIOBJ Object) const noexcept { DeleteObject(Object); }
};
struct IconDeleter {
    void operator()(HICON Icon) const noexcept { DestroyIcon(Icon); }
};
struct MenuDeleter {
    void operator()(HMENU Menu) const noexcept { DestroyMenu(Menu); }
};
struct AcceleratorDeleter {
    void operator()(HACCEL Table) const noexcept { DestroyAcceleratorTable(Table); }
};

using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;
using BitmapHandle = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectDeleter>;
using IconHandle = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;
using MenuHandle = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDeleter>;
using AcceleratorHandle = std::unique_ptr<std::remove_pointer_t<HACCEL>, AcceleratorDeleter>;

// A window's device context, released when this goes.
class WindowDC {
public:
    explicit WindowDC(HWND Window) : Window(Window), Dc(GetDC(Window)) {}
    ~WindowDC() {
        if (Dc != nullptr)
            ReleaseDC(Window, Dc);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;

    HDC Get() const { return Dc; }

private:
    HWND Window;
    HDC Dc;
};

// An object selected into a device context until this goes; a null object selects nothing.
class SelectedObject {
public:
    SelectedObject(HDC Dc, HGDIOBJ Object)
        : Dc(Dc),
          Previous(Dc != nullptr && Object != nullptr ? SelectObject(Dc, Object) : nullptr) {}
    ~SelectedObject() {
        if (Previous != nullptr)
            SelectObject(Dc, Previous);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC Dc;
    HGDIOBJ Previous;
};

} // namespace orvane::win32
