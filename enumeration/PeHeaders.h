// The headers of a PE image, read as the Windows loader reads them, as far as the export
// readers need them.
#pragma once

#include "enumeration/ByteSource.h"
#include "enumeration/RvaMap.h"

#include <cstdint>
#include <optional>

namespace orvane {

struct ImageHeaders {
    std::uint16_t Machine = 0;
    bool Pe32Plus = false;
    std::optional<RvaMap> Map;
    // Data directory 0, when NumberOfRvaAndSizes counts it; an address of 0 means none.
    std::uint32_t ExportRva = 0;
    std::uint32_t ExportSize = 0;

    bool HasExportDirectory() const { return ExportRva != 0; }
};

// Reads the headers into out, or says why the file is no PE image. As the loader does, the
// optional header is read at its fixed place whatever SizeOfOptionalHeader says (that field
// only places the section table), its bytes past the end of a short file read as zeros, and
// the data directories count only up to NumberOfRvaAndSizes.
MaybeStop ReadImageHeaders(BoundedReader& reader, ImageHeaders& out);

} // namespace orvane
