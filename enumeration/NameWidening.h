// Turns the names of an exported-name block into the system's text, one event's name at a time.
#pragma once

#include "common/Text.h"

#include <cstddef>
#include <string_view>

namespace orvane {

// Puts the name at the start of rest (its bytes up to the first NUL, or all of rest when there
// is none) into out, replacing its contents and keeping its capacity, and returns the name's
// length in bytes. ASCII, which nearly every exported name is, reads the same in every ANSI
// code page: the NUL is sought and the bytes checked 16 at a step, then the name is widened
// here 16 bytes at a step. Any other name goes through AssignFromAnsi.
std::size_t WidenNextName(std::string_view rest, Text& out);

} // namespace orvane
