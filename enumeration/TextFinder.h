// Finds NUL-terminated texts (names, forwarders) at offsets of the file that no larger read
// holds: reads from the text's offset, doubling the read until its NUL turns up, the file ends
// or the cap is reached. Time is bounded by a cap on the bytes read all told.
#pragma once

#include "enumeration/ByteSource.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// Bytes read for texts on their own, all told, by one finder: bounds the time a table of
// texts scattered over a huge file can take.
inline constexpr std::uint64_t MaxScatteredReadBytes = std::uint64_t(256) << 20;

// Why Find found no text.
enum class TextProblem {
    None,
    OutsideFile,  // the offset lies at or past the end of the file
    WithoutNul,   // the file ends first
    OverCap,      // no NUL within the cap
    TooScattered, // MaxScatteredReadBytes would be passed
};

class TextFinder {
public:
    // cap: the most bytes one text may take with its NUL.
    TextFinder(BoundedReader& reader, std::uint64_t cap) : Reader(reader), Cap(cap) {}

    // The text at offset, which may lie anywhere; valid until the next Find. A failed read is
    // a ReadStop; else problem says whether text was found, for the caller to describe.
    MaybeStop Find(std::uint64_t offset, std::string_view& text, TextProblem& problem);

private:
    BoundedReader& Reader;
    std::uint64_t Cap;
    FileWindow Window;
    std::uint64_t BytesRead = 0;
};

} // namespace orvane
