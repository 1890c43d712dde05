// The one pair of conversions between the system's text and the ANSI code page that platform
// calls take and return. On POSIX the ANSI code page is UTF-8 (see Utf8.h); on Windows it is
// the system's own.
#pragma once

#include "common/Text.h"

#include <string>
#include <string_view>

namespace orvane {

std::string ToAnsi(std::u16string_view text);

Text FromAnsi(std::string_view bytes);
// Replaces the contents of out, keeping its capacity.
void AssignFromAnsi(std::string_view bytes, Text& out);

} // namespace orvane
