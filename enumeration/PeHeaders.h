// The headers of a PE image, read as the Windows loader reads them, as far as the export
// readers need them: the on-disk layout, the map from addresses to file offsets, and the names
// of machine types.
#pragma once

#include "enumeration/ByteSource.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvane::pe {

// Offsets and constants of the PE/COFF on-disk structures that the export readers use.
// All fields are little-endian; offsets are in bytes from the start of their structure.

// MS-DOS stub header at the start of the file.
inline constexpr std::size_t DosHeaderSize = 64;
inline constexpr std::uint16_t DosMagic = 0x5A4D;      // "MZ"
inline constexpr std::size_t DosPeHeaderOffset = 0x3C; // 32-bit file offset of the PE signature

// "PE\0\0", followed directly by the COFF file header.
inline constexpr std::uint32_t PeSignature = 0x00004550;
inline constexpr std::size_t PeSignatureSize = 4;

// COFF file header.
inline constexpr std::size_t CoffHeaderSize = 20;
inline constexpr std::size_t CoffMachine = 0;               // 16-bit
inline constexpr std::size_t CoffNumberOfSections = 2;      // 16-bit
inline constexpr std::size_t CoffSizeOfOptionalHeader = 16; // 16-bit: places the section table

// Optional header, right after the COFF header. PE32 and PE32+ lay out the fields used here
// alike, except where the 64-bit image base and stack sizes push the data directory count and
// table back by 16.
inline constexpr std::size_t OptMagic = 0;             // 16-bit
inline constexpr std::size_t OptSectionAlignment = 32; // 32-bit, both kinds
inline constexpr std::size_t OptSizeOfImage = 56;      // 32-bit, both kinds
inline constexpr std::size_t OptSizeOfHeaders = 60;    // 32-bit, both kinds
inline constexpr std::uint16_t Pe32Magic = 0x10B;
inline constexpr std::uint16_t Pe32PlusMagic = 0x20B;
inline constexpr std::size_t Pe32NumberOfRvaAndSizes = 92;
inline constexpr std::size_t Pe32DataDirectories = 96;
inline constexpr std::size_t Pe32PlusNumberOfRvaAndSizes = 108;
inline constexpr std::size_t Pe32PlusDataDirectories = 112;

// Data directory entry: 32-bit RVA, then 32-bit size. The export directory is entry 0.
inline constexpr std::size_t DataDirectorySize = 8;
inline constexpr std::size_t ExportDataDirectory = 0;

// An image whose section alignment is below the page size is mapped as the file lies, each
// address at its own offset.
inline constexpr std::uint32_t LoaderPageSize = 0x1000;

// Section header.
inline constexpr std::size_t SectionHeaderSize = 40;
inline constexpr std::size_t SectionVirtualSize = 8;       // 32-bit
inline constexpr std::size_t SectionVirtualAddress = 12;   // 32-bit
inline constexpr std::size_t SectionSizeOfRawData = 16;    // 32-bit
inline constexpr std::size_t SectionPointerToRawData = 20; // 32-bit

// Export directory table.
inline constexpr std::size_t ExportDirectorySize = 40;
inline constexpr std::size_t ExportTimeDateStamp = 4;       // 32-bit
inline constexpr std::size_t ExportName = 12;               // 32-bit: RVA of the DLL's name
inline constexpr std::size_t ExportOrdinalBase = 16;        // 32-bit
inline constexpr std::size_t ExportNumberOfFunctions = 20;  // 32-bit: entries of the address table
inline constexpr std::size_t ExportNumberOfNames = 24;      // 32-bit: entries of the name table
inline constexpr std::size_t ExportAddressOfFunctions = 28; // 32-bit: RVA of the address table
inline constexpr std::size_t ExportAddressOfNames = 32;     // 32-bit: RVA of the name pointer table
inline constexpr std::size_t ExportAddressOfNameOrdinals = 36; // 32-bit: RVA of the ordinal table
inline constexpr std::size_t AddressTableEntrySize = 4;        // each: 32-bit RVA, 0 for no export
inline constexpr std::size_t NamePointerSize = 4;              // each: 32-bit RVA of a name
inline constexpr std::size_t OrdinalTableEntrySize = 2;        // each: 16-bit address table index

} // namespace orvane::pe

namespace orvane {

// Maps relative virtual addresses of an image to offsets in its file, through the section
// table and the header region.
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

// The name that users know a machine type by, for an image's COFF Machine field: "x86", "x64",
// "ARM64", "ARM", ...; a type without a name here as its hexadecimal value
// ("0x1234").
std::string MachineName(std::uint16_t machine);

} // namespace orvane
