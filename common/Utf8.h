// UTF-8 to and from the system's UTF-16 text. The decoder never drops a byte: a byte that is
// not part of a valid UTF-8 sequence becomes its Windows-1252 character.
#pragma once

#include "common/Text.h"

#include <string>
#include <string_view>

namespace orvane {

// Unpaired surrogates are written as U+FFFD.
std::string ToUtf8(std::u16string_view text);
void AppendUtf8(std::u16string_view text, std::string& out);

Text FromUtf8(std::string_view bytes);
// Replaces the contents of out, keeping its capacity: lets a hot loop reuse one buffer.
void AssignFromUtf8(std::string_view bytes, Text& out);

} // namespace orvane
