// Reads the names a PE image exports, in the order of its export name pointer table.
#pragma once

#include "enumeration/ByteSource.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace orvane {

// The exported-name block: each name's bytes followed by one NUL, in name pointer table
// order, and what stopped the reading, if anything.
class ExportNameBlock {
public:
    ExportNameBlock() = default;
    ExportNameBlock(ExportNameBlock&&) noexcept = default;
    ExportNameBlock& operator=(ExportNameBlock&&) noexcept = default;

    std::string_view Names() const { return NameBytes; }

    // Empty, or one line in UTF-8 that says what is wrong. The names before the damage are
    // still in Names().
    std::string Error;
    // The file is no PE image at all; Error says why and Names() is empty.
    bool NotAnImage = false;

    // Used by the reader: the storage that Names() views, and the view itself.
    struct FreeStorage {
        void operator()(std::uint8_t* bytes) const noexcept;
    };
    std::unique_ptr<std::uint8_t[], FreeStorage> Storage;
    std::string_view NameBytes;
};

// Never throws for anything in the source's bytes; the outcome is in the result. Memory use is
// bounded by the source's size and a fixed cap on the names' total size.
ExportNameBlock ReadExportNameBlock(ByteSource& source);

} // namespace orvane
