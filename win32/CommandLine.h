// The program's command line, as Explorer's "Open with" and a shell pass it.
#pragma once

#include "common/Text.h"

#include <optional>

namespace orvane::win32 {

// The first argument after the program's name, unquoted; none when there is none.
std::optional<Text> PathArgument();

} // namespace orvane::win32
