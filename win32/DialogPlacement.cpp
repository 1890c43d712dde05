#include "win32/DialogPlacement.h"

namespace orvane::win32 {

void CentreOnOwner(HWND Dialog) {
    const HWND owner = GetWindow(Dialog, GW_OWNER);
    RECT frame{}, over{};
    GetWindowRect(Dialog, &frame);
    if (owner == nullptr || !GetWindowRect(owner, &over))
        return;
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    int left = over.left + (over.right - over.left - width) / 2;
    int top = over.top + (over.bottom - over.top - height) / 2;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        left = left + width > work.right ? work.right - width : left;
        top = top + height > work.bottom ? work.bottom - height : top;
        left = left < work.left ? work.left : left;
        top = top < work.top ? work.top : top;
    }
    SetWindowPos(Dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT ChildBounds(HWND Dialog, HWND Child) {
    RECT bounds{};
    GetWindowRect(Child, &bounds);
    MapWindowPoints(nullptr, Dialog, reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

RECT WorkAreaOf(HWND Window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromWindow(Window, MONITOR_DEFAULTTONEAREST), &monitor))
        return monitor.rcWork;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

} // namespace orvane::win32
