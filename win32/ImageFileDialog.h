// The system's file dialog for choosing an image to open.
#pragma once

#include "common/Text.h"

#include <windows.h>

#include <optional>

namespace orvane::win32 {

// The dialog, owned by Owner and starting in StartFolder (empty: the system's choice): the
// chosen path, or nothing when the user cancels. Throws a RaisedError when it cannot be shown.
std::optional<Text> ChooseImageFile(HWND Owner, const Text& StartFolder);

} // namespace orvane::win32
