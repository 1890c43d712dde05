// Sizes for a window's DPI. The functions that per-monitor DPI awareness needs came after
// Windows 7 SP1; they are looked up when first used, and each falls back on what Windows 7 has,
// so the program still loads there.
#pragma once

#include <windows.h>

namespace orvane::win32 {

// The DPI at which the window's layout is given in pixels.
inline constexpr UINT BaseDpi = 96;

// Sent by Windows 10 1703 and later to ask a per-monitor window's size at a new DPI.
inline constexpr UINT GetDpiScaledSizeMessage = 0x02E4;

// A length given at 96 DPI, at Dpi.
inline int ScaleForDpi(int Length, UINT Dpi) {
    return MulDiv(Length, static_cast<int>(Dpi), static_cast<int>(BaseDpi));
}

// The DPI that the window is drawn at: its own (Windows 10), its monitor's (Windows 8.1), or
// the system's.
UINT WindowDpi(HWND Window);

// The system's message font for text at Dpi.
LOGFONTW MessageFontForDpi(UINT Dpi);

// A system metric (GetSystemMetrics) at Dpi.
int SystemMetricForDpi(int Index, UINT Dpi);

// The size of a window whose client area is Client, with the frame of Style and ExStyle, at
// Dpi.
SIZE WindowSizeForClient(SIZE Client, DWORD Style, DWORD ExStyle, UINT Dpi);

} // namespace orvane::win32
