// The width of the list's widest entry, for the horizontal scroll bar, measuring only the
// entries that can be widest: measuring all 65,535 would cost more than the listing.
#pragma once

#include "commands/EntryStore.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace orvane {

// Measure gives an entry's width in pixels as the list draws it (DisplayedEntry.h); MaxCharWidth
// bounds the width of any one character in the same font. Entries are measured longest first,
// by their drawn length, until
// no shorter one can be wider than the widest found, or MeasureLimit entries have been
// measured (past it, the widest of those measured).
std::int32_t WidestEntryWidth(const EntryStore& Store,
                              const std::function<std::int32_t(std::u16string_view)>& Measure,
                              std::int32_t MaxCharWidth, std::int32_t MeasureLimit = 64);

// The same for a font whose widths are not the sum of its characters' (kerning, fractional
// advances): the entries are taken widest first by Estimate, the sum of their drawn
// characters' advances, and measured until no entry left can be wider than the widest found
// even if it is Slack times its estimate, plus two pixels, wider than estimated.
std::int32_t
WidestEntryWidthByAdvances(const EntryStore& Store,
                           const std::function<std::int32_t(std::u16string_view)>& Measure,
                           const std::function<double(std::u16string_view)>& Estimate, double Slack,
                           std::int32_t MeasureLimit = 64);

} // namespace orvane
