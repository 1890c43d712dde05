// Turns a name's bytes into the system's text for its event.
#pragma once

#include "common/Text.h"

#include <string_view>

namespace orvane {

// Replaces out's contents, keeping its capacity. ASCII, which nearly every exported name is,
// reads the same in every ANSI code page and is widened here directly, 16 bytes at a step;
// any other name goes through AssignFromAnsi.
void WidenName(std::string_view bytes, Text& out);

} // namespace orvane
