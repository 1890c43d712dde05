// Clear evidence that bytes hold UTF-16 (little-endian) text rather than ANSI text. Statistical
// guesses take ordinary paths for UTF-16; these tests never do.
#pragma once

#include <string_view>

namespace orvane {

// The bytes start with the byte-order mark FF FE.
bool StartsWithUtf16Signature(std::string_view bytes);

// The bytes are zero-extended ASCII, unit by unit, up to a NUL unit or their end: "C\0:\0\\\0".
// An ANSI text of two or more characters never looks so, as its second byte is not 0.
bool HasAscii16Pattern(std::string_view bytes);

} // namespace orvane
