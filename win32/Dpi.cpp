#include "win32/Dpi.h"

#include "common/ProcAddress.h"
#include "win32/Win32Error.h"

namespace orvane::win32 {
namespace {

// What Windows 8.1 and 10 added, or null where the system lacks it.
struct LaterFunctions {
    UINT(WINAPI* GetDpiForWindow)(HWND) = nullptr;
    int(WINAPI* GetSystemMetricsForDpi)(int, UINT) = nullptr;
    BOOL(WINAPI* SystemParametersInfoForDpi)(UINT, UINT, PVOID, UINT, UINT) = nullptr;
    BOOL(WINAPI* AdjustWindowRectExForDpi)(LPRECT, DWORD, BOOL, DWORD, UINT) = nullptr;
    HRESULT(WINAPI* GetDpiForMonitor)(HMONITOR, int, UINT*, UINT*) = nullptr;
};

template <class Function> void Look(HMODULE module, const char* name, Function& function) {
    function = ProcAddress<Function>(module, name);
}

LaterFunctions LoadLaterFunctions() {
    LaterFunctions functions;
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    Look(user32, "GetDpiForWindow", functions.GetDpiForWindow);
    Look(user32, "GetSystemMetricsForDpi", functions.GetSystemMetricsForDpi);
    Look(user32, "SystemParametersInfoForDpi", functions.SystemParametersInfoForDpi);
    Look(user32, "AdjustWindowRectExForDpi", functions.AdjustWindowRectExForDpi);
    // shcore.dll came with Windows 8.1, and with it the search flag; Windows 7 has neither.
    if (functions.GetDpiForWindow == nullptr)
        Look(LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32),
             "GetDpiForMonitor", functions.GetDpiForMonitor);
    return functions;
}

const LaterFunctions& Later() {
    static const LaterFunctions functions = LoadLaterFunctions();
    return functions;
}

// The DPI that the system's metrics are given at when no DPI is asked for.
UINT SystemDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen != nullptr)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : BaseDpi;
}

} // namespace

UINT WindowDpi(HWND Window) {
    const LaterFunctions& later = Later();
    if (later.GetDpiForWindow != nullptr) {
        if (const UINT dpi = later.GetDpiForWindow(Window); dpi != 0)
            return dpi;
    }
    if (later.GetDpiForMonitor != nullptr) {
        constexpr int EffectiveDpi = 0; // MDT_EFFECTIVE_DPI
        UINT x = 0, y = 0;
        if (later.GetDpiForMonitor(MonitorFromWindow(Window, MONITOR_DEFAULTTONEAREST),
                                   EffectiveDpi, &x, &y) == S_OK &&
            y != 0)
            return y;
    }
    return SystemDpi();
}

LOGFONTW MessageFontForDpi(UINT Dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    const LaterFunctions& later = Later();
    if (later.SystemParametersInfoForDpi != nullptr) {
        if (!later.SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0,
                                              Dpi))
            RaiseLastError(u"Window", u"The system's message font could not be read");
        return metrics.lfMessageFont;
    }
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        RaiseLastError(u"Window", u"The system's message font could not be read");
    LOGFONTW font = metrics.lfMessageFont;
    font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(Dpi), static_cast<int>(SystemDpi()));
    return font;
}

int SystemMetricForDpi(int Index, UINT Dpi) {
    const LaterFunctions& later = Later();
    if (later.GetSystemMetricsForDpi != nullptr)
        return later.GetSystemMetricsForDpi(Index, Dpi);
    return MulDiv(GetSystemMetrics(Index), static_cast<int>(Dpi), static_cast<int>(SystemDpi()));
}

SIZE WindowSizeForClient(SIZE Client, DWORD Style, DWORD ExStyle, UINT Dpi) {
    RECT bounds{0, 0, Client.cx, Client.cy};
    const LaterFunctions& later = Later();
    const BOOL adjusted = later.AdjustWindowRectExForDpi != nullptr
                              ? later.AdjustWindowRectExForDpi(&bounds, Style, FALSE, ExStyle, Dpi)
                              : AdjustWindowRectEx(&bounds, Style, FALSE, ExStyle);
    if (!adjusted)
        RaiseLastError(u"Window", u"The window's size could not be worked out");
    return SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top};
}

} // namespace orvane::win32
