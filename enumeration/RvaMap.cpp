#include "enumeration/RvaMap.h"

#include "enumeration/ByteSource.h"
#include "enumeration/PeFormat.h"

#include <algorithm>

namespace orvane {

RvaMap::RvaMap(std::span<const std::uint8_t> sectionTable, std::uint64_t headerRegionEnd)
    : HeaderRegionEnd(headerRegionEnd) {
    const std::size_t count = sectionTable.size() / pe::SectionHeaderSize;
    Sections.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto header = sectionTable.subspan(i * pe::SectionHeaderSize, pe::SectionHeaderSize);
        const std::uint32_t virtualSize = LoadLe32(header, pe::SectionVirtualSize);
        const std::uint32_t rawSize = LoadLe32(header, pe::SectionSizeOfRawData);
        const std::uint32_t address = LoadLe32(header, pe::SectionVirtualAddress);
        Sections.push_back({address, std::uint64_t(address) + std::max(virtualSize, rawSize),
                            rawSize, LoadLe32(header, pe::SectionPointerToRawData)});
    }
    // Sorted, a lookup is a binary search: a table of thousands of sections costs no more per
    // name than a table of five. Among sections that overlap (damage), the later address wins.
    std::stable_sort(Sections.begin(), Sections.end(), [](const Section& a, const Section& b) {
        return a.VirtualAddress < b.VirtualAddress;
    });
}

std::optional<std::uint64_t> RvaMap::OneSectionDelta(std::uint32_t first,
                                                     std::uint32_t last) const {
    if (first > last)
        return std::nullopt;
    // The section that Search finds for last; it is the one for every address from first on
    // when first lies in it too, as no section starts between them.
    auto after = std::upper_bound(
        Sections.begin(), Sections.end(), last,
        [](std::uint32_t value, const Section& section) { return value < section.VirtualAddress; });
    if (after == Sections.begin())
        return std::nullopt;
    const Section& section = *(after - 1);
    if (first < section.VirtualAddress || last >= section.VirtualEnd ||
        last - section.VirtualAddress >= section.RawSize)
        return std::nullopt;
    return std::uint64_t(section.RawOffset) - section.VirtualAddress;
}

std::uint64_t RvaMap::Search(std::uint32_t rva) {
    auto after = std::upper_bound(
        Sections.begin(), Sections.end(), rva,
        [](std::uint32_t value, const Section& section) { return value < section.VirtualAddress; });
    if (after != Sections.begin()) {
        const Section& section = *(after - 1);
        if (rva < section.VirtualEnd) {
            const std::uint32_t delta = rva - section.VirtualAddress;
            if (delta < section.RawSize) {
                Last = std::size_t(after - 1 - Sections.begin());
                return std::uint64_t(section.RawOffset) + delta;
            }
            return NoOffset;
        }
    }
    if (rva < HeaderRegionEnd)
        return rva;
    return NoOffset;
}

} // namespace orvane
