// A fixture with the real window open, as the program shows it, and what the tests read of it.
#pragma once

#include "win32/frmViewAPIs.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace orvane::testing {

// A control's bounds in its parent's client area.
struct Bounds {
    int Left, Top, Width, Height;
    bool operator==(const Bounds&) const = default;
};

inline void PrintTo(const Bounds& bounds, std::ostream* out) {
    *out << "(" << bounds.Left << ", " << bounds.Top << ", " << bounds.Width << " x "
         << bounds.Height << ")";
}

inline Bounds BoundsOf(HWND Control) {
    RECT rect{};
    GetWindowRect(Control, &rect);
    MapWindowPoints(nullptr, GetParent(Control), reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

class OpenWindow : public ::testing::Test {
protected:
    void SetUp() override { Window.Show(SW_SHOWNORMAL); }

    HWND Main() const { return Window.Handle(); }
    HWND Control(int Id) const { return GetDlgItem(Window.Handle(), Id); }
    LONG_PTR StyleOf(int Id) const { return GetWindowLongPtrW(Control(Id), GWL_STYLE); }

    win32::frmViewAPIs Window{GetModuleHandleW(nullptr)};
};

} // namespace orvane::testing
