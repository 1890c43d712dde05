// Where the names of the name table lie in the file, and the span of the file that holds them:
// linkers lay the names out together, in table order, so that one read fetches them all and,
// most often, the block is a slice of that read.
#pragma once

#include "enumeration/BoundedReader.h"
#include "enumeration/FileWindow.h"
#include "enumeration/NameTable.h"
#include "enumeration/RvaMap.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvane {

// The names are read in one piece of at most this size (the block's cap and a little more);
// names spread over more of the file are read on their own.
inline constexpr std::uint64_t MaxNameSpanBytes = std::uint64_t(65) << 20;

// The file offset of each entry of the name table.
class NameOffsets {
public:
    // table has been read whole, if it fits.
    NameOffsets(RvaMap& map, NameTable& table);

    NameTable& Table() { return Names; }
    std::uint32_t Size() const { return Names.Size(); }

    // Set when the whole table was read, its addresses rise strictly, and the first and the
    // last (and so all between) lie in one section's raw data: each entry's offset is then its
    // address plus this, and no entry needs a lookup of its own.
    const std::optional<std::uint64_t>& OneSectionDelta() const { return Delta; }

    MaybeStop At(std::uint32_t index, std::uint64_t& offset) {
        std::uint32_t rva = 0;
        if (auto stop = Names.Entry(index, rva))
            return stop;
        offset = Delta ? rva + *Delta : Map.ToFileOffset(rva);
        return std::nullopt;
    }

    RvaMap& Sections() { return Map; }

private:
    RvaMap& Map;
    NameTable& Names;
    std::optional<std::uint64_t> Delta;
};

// Reads into span the file from the first to the last name of the table's readable start (up
// to the first entry outside the file), and a little beyond for the last name's own bytes.
// Reads nothing when the names are spread wider than MaxNameSpanBytes.
MaybeStop ReadNameSpan(BoundedReader& reader, NameOffsets& offsets, FileWindow& span);

// The block as a slice of the span, when the whole table was read and the names follow one
// another in table order: then nothing is copied, and a name costs a table entry and one byte
// compared. The table's own starts mark where each name ends; one count of the NULs in the
// slice then proves that no name ends earlier.
std::optional<std::string_view> ContiguousNames(NameOffsets& offsets, const FileWindow& span);

} // namespace orvane
