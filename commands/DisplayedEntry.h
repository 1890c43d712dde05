// How the list draws an entry: with each character that could hide itself or pass for another
// written visibly, by the one escaping of common/Escaping.h. What the list holds, and what every
// reader of it gets (the entries, Find, Copy, other programs), stays the entry itself.
#pragma once

#include "common/Text.h"

#include <cstddef>
#include <string_view>

namespace orvane {

// Whether the entry is drawn otherwise than it reads.
bool NeedsDisplayEscapes(std::u16string_view Entry);
// The entry as drawn.
Text DisplayedEntry(std::u16string_view Entry);
// Its length as drawn, in UTF-16 units.
std::size_t DisplayedLength(std::u16string_view Entry);

} // namespace orvane
