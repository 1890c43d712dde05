// The width of the list's widest entry, for the horizontal scroll bar, measuring only the
// entries that can be widest: measuring all 65,535 would cost more than the listing.
#pragma once

#include "commands/EntryStore.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace orvane {

// The estimate of how wide entries are drawn, as the sum of their drawn characters' advances in
// 1/64 pixels, which kerning and fractional advances may make a little off. Nearly every entry
// is ASCII, and its estimate one lookup a character in a table.
struct EntryAdvances {
    static constexpr std::int32_t UnitsPerPixel = 64;
    // The drawn advance of each ASCII character (an escaped one's is its escape's).
    std::array<std::int32_t, 128> Ascii{};
    // The estimate of an entry that holds a character beyond ASCII.
    std::function<std::int64_t(std::u16string_view)> BeyondAscii;
};

// Measure gives an entry's width in pixels as the list draws it (DisplayedEntry.h). The entries
// are measured widest first by their estimates, until no entry left can be wider than the widest
// found even if it is Slack times its estimate, plus two pixels, wider than estimated, or
// MeasureLimit entries have been measured (past it, the widest of those measured).
std::int32_t WidestEntryWidth(const EntryStore& Store,
                              const std::function<std::int32_t(std::u16string_view)>& Measure,
                              const EntryAdvances& Advances, double Slack,
                              std::int32_t MeasureLimit = 64);

} // namespace orvane
