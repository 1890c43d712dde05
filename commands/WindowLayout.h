// The main window as every toolkit shows it: the client area and its controls' rectangles in
// pixels at 96 DPI, their captions, and the file types that the Open dialog offers first.
#pragma once

#include <string_view>

namespace orvane {

struct LayoutRect {
    int Left;
    int Top;
    int Width;
    int Height;
};

inline constexpr int ClientWidth = 260;
inline constexpr int ClientHeight = 287;
inline constexpr LayoutRect BannerRect{0, 0, 260, 40};
inline constexpr LayoutRect ListRect{8, 48, 241, 199};
inline constexpr LayoutRect OpenButtonRect{8, 256, 113, 25};
inline constexpr LayoutRect FindButtonRect{136, 256, 113, 25};

// Arrays, so that each ends in a NUL for the APIs that take one.
inline constexpr char16_t WindowCaption[] = u"View API's";
inline constexpr char16_t OpenButtonCaption[] = u"Open DLL File...";
inline constexpr char16_t FindButtonCaption[] = u"Find...";
inline constexpr char16_t OpenDialogTitle[] = u"Open DLL File";

// The Open dialog's filters: the images, then every file.
inline constexpr std::u16string_view ImageFilterName = u"DLLs and other executable images";
inline constexpr std::u16string_view AllFilesFilterName = u"All files";
struct ImageExtension {
    std::u16string_view Name; // without its dot
    // Also offered in capitals where names are told apart by case: the commonest two, which
    // files made on Windows often carry in capitals.
    bool AlsoInCapitals;
};
inline constexpr ImageExtension ImageExtensions[] = {
    {u"dll", true},  {u"exe", true},  {u"ocx", false}, {u"cpl", false},
    {u"sys", false}, {u"drv", false}, {u"scr", false}, {u"efi", false},
};

} // namespace orvane
