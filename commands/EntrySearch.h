// Case-insensitive search over the list's entries.
#pragma once

#include "commands/EntryStore.h"

#include <cstdint>
#include <string_view>

namespace orvane {

// The first index in First..Last (clamped to the store) whose entry contains Needle, -1 when
// none does. Gives the same answers as ContainsNoCase (CaseFolding.h) on each entry in
// turn; entries and needles made of ASCII alone take a vectorised path over runs of entries.
std::int32_t FindEntry(const EntryStore& Store, std::u16string_view Needle, std::int32_t First,
                       std::int32_t Last);

} // namespace orvane
