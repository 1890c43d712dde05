// Case-insensitive containment over the list's entries, with Qt's case folding.
#pragma once

#include "window/EntryStore.h"

#include <cstdint>
#include <string_view>

namespace orvane {

// Whether Needle occurs in Entry, compared without regard to case (QString's folding).
bool ContainsNoCase(std::u16string_view Entry, std::u16string_view Needle);

// The first index in First..Last (clamped to the store) whose entry contains Needle, -1 when
// none does. Gives the same answers as ContainsNoCase on each entry in turn; entries and
// needles made of ASCII alone take a vectorised path over whole runs of entries.
std::int32_t FindEntry(const EntryStore& Store, std::u16string_view Needle, std::int32_t First,
                       std::int32_t Last);

} // namespace orvane
