#include "win32/WindowResources.h"

#include "resources/ResourceIds.h"
#include "win32/Dpi.h"

namespace orvane::win32 {
namespace {

// The resources lie in the program itself (or in the test program that links the window).
HINSTANCE ProgramModule() {
    return GetModuleHandleW(nullptr);
}

// Picture at Width by Height, drawn from Original. Nearest-pixel copies keep the banner's
// pixel font crisp at whole multiples; halftone smooths the other scales.
BitmapHandle Stretched(HBITMAP Original, int Width, int Height) {
    BITMAP source{};
    if (GetObjectW(Original, sizeof source, &source) == 0)
        return nullptr;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = Width;
    format.bmiHeader.biHeight = Height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 24;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    BitmapHandle scaled(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    const HDC from = CreateCompatibleDC(nullptr);
    const HDC to = CreateCompatibleDC(nullptr);
    bool drawn = false;
    if (scaled && from != nullptr && to != nullptr) {
        const SelectedObject fromPicture(from, Original);
        const SelectedObject toPicture(to, scaled.get());
        const bool whole = Width % source.bmWidth == 0 && Height % source.bmHeight == 0;
        SetStretchBltMode(to, whole ? COLORONCOLOR : HALFTONE);
        SetBrushOrgEx(to, 0, 0, nullptr);
        drawn = StretchBlt(to, 0, 0, Width, Height, from, 0, 0, source.bmWidth, source.bmHeight,
                           SRCCOPY) != FALSE;
    }
    if (to != nullptr)
        DeleteDC(to);
    if (from != nullptr)
        DeleteDC(from);
    if (!drawn)
        scaled.reset();
    return scaled;
}

} // namespace

IconHandle AppIcon(int Size) {
    return IconHandle(static_cast<HICON>(
        LoadImageW(ProgramModule(), MAKEINTRESOURCEW(ORVANE_ICON), IMAGE_ICON, Size, Size, 0)));
}

BitmapHandle BannerPicture(UINT Dpi) {
    BitmapHandle original(
        static_cast<HBITMAP>(LoadImageW(ProgramModule(), MAKEINTRESOURCEW(ORVANE_BANNER_BITMAP),
                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    BITMAP size{};
    if (!original || Dpi == BaseDpi || GetObjectW(original.get(), sizeof size, &size) == 0)
        return original;
    // Where the scaled copy cannot be made, the banner keeps its own size.
    BitmapHandle scaled =
        Stretched(original.get(), ScaleForDpi(size.bmWidth, Dpi), ScaleForDpi(size.bmHeight, Dpi));
    if (!scaled)
        return original;
    return scaled;
}

HCURSOR BannerCursor() {
    const HCURSOR cursor = LoadCursorW(ProgramModule(), MAKEINTRESOURCEW(ORVANE_BANNER_CURSOR));
    return cursor != nullptr ? cursor : LoadCursorW(nullptr, IDC_ARROW);
}

} // namespace orvane::win32
