// Where an image's export data lies, from its data directory: an address table entry inside it
// is no code but the address of a forwarder's text.
#pragma once

#include <cstdint>

namespace orvane {

struct ExportDataExtent {
    std::uint32_t Rva = 0;
    std::uint32_t Size = 0;

    bool HoldsForwarder(std::uint32_t rva) const { return rva >= Rva && rva - Rva < Size; }
};

} // namespace orvane
