// Files dropped on the window (WM_DROPFILES), read from the shell's drop handle.
#pragma once

#include "common/Text.h"

#include <windows.h>

#include <shellapi.h>

#include <optional>

namespace orvane::win32 {

// The path of the first file in Drop, whole and in wide characters; nothing when it names
// none. Frees Drop (DragFinish) in every case: WM_DROPFILES hands it over to its receiver.
std::optional<Text> FirstDroppedFile(HDROP Drop);

} // namespace orvane::win32
