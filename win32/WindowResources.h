// The window's pictures from the program's resources (resources/orvane.rc), each made for a
// DPI. A picture that is missing gives none (and the banner's pointer the ordinary arrow),
// never a failure: the window works without its pictures.
#pragma once

#include "win32/GdiHandles.h"

#include <windows.h>

namespace orvane::win32 {

// The program's icon, drawn at Size pixels square from the nearest of its sizes.
IconHandle AppIcon(int Size);
// The banner scaled from its 96-DPI picture to Dpi.
BitmapHandle BannerPicture(UINT Dpi);
// The banner's pointer; shared, never destroyed.
HCURSOR BannerCursor();

} // namespace orvane::win32
