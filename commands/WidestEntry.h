// The width of the list's widest entry, for the horizontal scroll bar, measuring only the
// entries that can be widest: measuring all 65,535 would cost more than the listing.
#pragma once

#include "commands/EntryStore.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace orvane {

// Measure gives an entry's width in pixels as the list draws it (DisplayedEntry.h); Estimate the
// sum of its drawn characters' advances, which kerning and fractional advances may make a little
// off. The entries are measured widest first by Estimate, until no entry left can be wider than
// the widest found even if it is Slack times its estimate, plus two pixels, wider than estimated,
// or MeasureLimit entries have been measured (past it, the widest of those measured).
std::int32_t WidestEntryWidth(const EntryStore& Store,
                              const std::function<std::int32_t(std::u16string_view)>& Measure,
                              const std::function<double(std::u16string_view)>& Estimate,
                              double Slack, std::int32_t MeasureLimit = 64);

} // namespace orvane
