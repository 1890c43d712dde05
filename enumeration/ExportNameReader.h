// Reads the names a PE image exports, in the order of its export name pointer table.
#pragma once

#include "enumeration/ByteSource.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

// The most name bytes (NULs included) one block holds; the names of any real image fit many
// times over, and an image built to blow the block up stops here with an error.
inline constexpr std::uint64_t MaxExportNameBlockBytes = std::uint64_t(64) << 20;

// The exported-name block: each name's bytes followed by one NUL, in name pointer table
// order, and what stopped the reading, if anything.
class ExportNameBlock {
public:
    ExportNameBlock() = default;
    ExportNameBlock(ExportNameBlock&&) noexcept = default;
    ExportNameBlock& operator=(ExportNameBlock&&) noexcept = default;

    std::string_view Names() const { return NameBytes; }

    // Empty, or one line in UTF-8 that says what is wrong (ExportErrors.h lists them).
    // The names before the damage are still in Names().
    std::string Error;
    // The file is no PE image at all; Error says why and Names() is empty.
    bool NotAnImage = false;

    // Set by the reader: the storage that Names() views, and the view itself.
    ByteBuffer Storage;
    std::string_view NameBytes;
    // When the block is a slice of one section in name table order, the name pointer table,
    // which Storage holds too: name i starts in the block at its entry less the first entry.
    const std::uint8_t* SliceNameTable = nullptr;
};

// Where the names that EnumAPIs reports lie in a block: all of it less the empty names at its
// end, which give no event, and less the last name's NUL. Each name in it ends at the next NUL,
// the last one at its end.
inline std::string_view ReportedNames(std::string_view names) {
    while (!names.empty() && names.back() == '\0')
        names.remove_suffix(1);
    return names;
}

// Calls visit(name) for each name that EnumAPIs reports, in name table order, until visit
// returns false; false when it did.
template <typename Visit> bool ForEachReportedName(std::string_view names, Visit&& visit) {
    names = ReportedNames(names);
    while (!names.empty()) {
        const std::size_t end = names.find('\0');
        const std::string_view name = names.substr(0, end);
        names.remove_prefix(end == std::string_view::npos ? names.size() : end + 1);
        if (!visit(name))
            return false;
    }
    return true;
}

// How many names ForEachReportedName visits.
std::size_t ReportedNameCount(std::string_view names);

// Never throws for anything in the source's bytes; the outcome is in the result. Memory and
// time are bounded by the source's size and fixed caps such as MaxExportNameBlockBytes.
ExportNameBlock ReadExportNameBlock(ByteSource& source);

} // namespace orvane
