// Maps relative virtual addresses of an image to offsets in its file, through the section
// table and the header region.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orvane {

class RvaMap {
public:
    // sectionTable holds whole section headers as the file stores them. Addresses below
    // headerRegionEnd that no section holds lie at their own offset, as the headers do.
    RvaMap(std::span<const std::uint8_t> sectionTable, std::uint64_t headerRegionEnd);

    // What ToFileOffset gives for an address with no bytes in the file. Above any file size, so
    // one comparison with the size rejects both. (Not an optional: the reader's per-name loop
    // runs measurably faster on a plain integer.)
    static constexpr std::uint64_t NoOffset = UINT64_MAX;

    // The file offset of rva, or NoOffset when the address has no bytes in the file (it lies in
    // no section, or in the zero fill beyond a section's raw data). The offset may still lie
    // beyond the end of a damaged file; callers check it.
    std::uint64_t ToFileOffset(std::uint32_t rva) {
        // Consecutive names nearly always lie in one section: try the last one found first.
        if (Last < Sections.size()) {
            const Section& last = Sections[Last];
            const bool nextStartsLater =
                Last + 1 == Sections.size() || rva < Sections[Last + 1].VirtualAddress;
            if (rva >= last.VirtualAddress && rva < last.VirtualEnd && nextStartsLater &&
                rva - last.VirtualAddress < last.RawSize)
                return std::uint64_t(last.RawOffset) + (rva - last.VirtualAddress);
        }
        return Search(rva);
    }

    // When every address in [first, last] lies in the raw data of one section, what to add to
    // each of them to get what ToFileOffset gives for it (modulo 2^64); else nothing.
    std::optional<std::uint64_t> OneSectionDelta(std::uint32_t first, std::uint32_t last) const;

private:
    struct Section {
        std::uint32_t VirtualAddress;
        std::uint64_t VirtualEnd; // VirtualAddress plus the larger of virtual and raw size
        std::uint32_t RawSize;
        std::uint32_t RawOffset;
    };
    std::uint64_t Search(std::uint32_t rva);

    std::vector<Section> Sections; // sorted by VirtualAddress
    std::uint64_t HeaderRegionEnd;
    std::size_t Last = SIZE_MAX; // index of the section found last, if any
};

} // namespace orvane
