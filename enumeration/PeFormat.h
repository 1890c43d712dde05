// Offsets and constants of the PE/COFF on-disk structures that the export readers use.
// All fields are little-endian; offsets are in bytes from the start of their structure.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orvane::pe {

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
