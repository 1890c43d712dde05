// The escaping that keeps one name to a line in the listings and one row to a line in the
// table: a tab, line feed, carriage return or backslash inside a text is written as \t, \n, \r
// or \\. Every other character stays as it is, so a name without those four reads as itself.
#pragma once

#include "common/Text.h"

#include <string>
#include <string_view>

namespace orvane {

// text is UTF-8 (or any encoding in which those four characters are their ASCII bytes).
void AppendEscaped(std::string_view text, std::string& out);
void AppendEscaped(std::u16string_view text, Text& out);

std::string Escaped(std::string_view text);
Text Escaped(std::u16string_view text);

} // namespace orvane
