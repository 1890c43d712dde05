// Builds the exported-name block name by name. While every name lies in the span right after
// the one before (as linkers lay them out), the block is a slice of the span and nothing is
// copied; from the first name that does not, the block is a copy.
#pragma once

#include "enumeration/BoundedReader.h"
#include "enumeration/ExportNameReader.h"
#include "enumeration/FileWindow.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvane {

class NameBlockBuilder {
public:
    explicit NameBlockBuilder(FileWindow& names) : Names(names) {}

    // name lies at offset in the file; inSpan tells whether it was found in the span. The
    // caller keeps the block within MaxExportNameBlockBytes.
    MaybeStop Add(std::string_view name, std::uint64_t offset, bool inSpan);

    // Hands the block and its storage (the span's or the copy's) to block.
    void Finish(ExportNameBlock& block);

private:
    MaybeStop StartCopy();
    MaybeStop Reserve(std::size_t more);

    FileWindow& Names;
    bool Empty = true;
    std::uint64_t SliceStart = 0;
    std::uint64_t SliceEnd = 0;
    // The copy, in a window for its storage and growth (Regrow): Start unused; Length is the
    // bytes written so far.
    FileWindow Copy;
};

} // namespace orvane
