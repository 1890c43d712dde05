#include "enumeration/PeHeaders.h"

#include "enumeration/ByteSource.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <vector>

namespace orvane {
namespace {

namespace errors = export_errors;

// The COFF header and the optional header up to the end of the export directory's entry, the
// most of them that the readers use (PE32+ lays it out furthest).
constexpr std::size_t HeaderBytes = pe::CoffHeaderSize + pe::Pe32PlusDataDirectories +
                                    (pe::ExportDataDirectory + 1) * pe::DataDirectorySize;

// Where addresses that no section holds still lie at their own offset. The loader maps an image
// whose sections are aligned below the page size as the file lies, up to SizeOfImage rounded
// to a page; any other image only its headers, up to SizeOfHeaders.
std::uint64_t HeaderRegionEnd(std::span<const std::uint8_t> optional) {
    const std::uint64_t sizeOfHeaders = LoadLe32(optional, pe::OptSizeOfHeaders);
    const std::uint32_t alignment = LoadLe32(optional, pe::OptSectionAlignment);
    if (alignment == 0 || alignment >= pe::LoaderPageSize)
        return sizeOfHeaders;
    const std::uint64_t page = pe::LoaderPageSize;
    const std::uint64_t mapped = (LoadLe32(optional, pe::OptSizeOfImage) + page - 1) / page * page;
    return std::max(sizeOfHeaders, mapped);
}

} // namespace

MaybeStop ReadImageHeaders(BoundedReader& reader, ImageHeaders& out) {
    std::array<std::uint8_t, pe::DosHeaderSize> dos{};
    const auto dosBytes = std::size_t(std::min<std::uint64_t>(reader.Size(), dos.size()));
    if (reader.Read(0, std::span(dos).first(dosBytes)) != ReadStatus::Ok)
        return ReadFailure(reader);
    if (dosBytes < 2 || LoadLe16(dos, 0) != pe::DosMagic)
        return NotAnImage(errors::NotMz());
    if (dosBytes < dos.size())
        return NotAnImage(errors::TooShortForDosHeader(reader.Size()));

    const std::uint32_t peOffset = LoadLe32(dos, pe::DosPeHeaderOffset);
    std::array<std::uint8_t, pe::PeSignatureSize> signature{};
    if (auto stop = ReadStructure(reader, peOffset, signature, [&] {
            return NotAnImage(errors::PeHeaderOutsideFile(peOffset));
        }))
        return stop;
    if (LoadLe32(signature, 0) != pe::PeSignature)
        return NotAnImage(errors::NoPeSignature(peOffset));

    // The headers as a mapped image holds them: what the file has, then zeros.
    const std::uint64_t headersOffset = std::uint64_t(peOffset) + pe::PeSignatureSize;
    std::array<std::uint8_t, HeaderBytes> headers{};
    const std::uint64_t inFile =
        std::min<std::uint64_t>(reader.Size() - headersOffset, HeaderBytes);
    if (reader.Read(headersOffset, std::span(headers).first(std::size_t(inFile))) != ReadStatus::Ok)
        return ReadFailure(reader);
    // A file that ends before the magic is too short to be an image at all.
    if (inFile < pe::CoffHeaderSize + 2)
        return NotAnImage(errors::OptionalHeaderOutsideFile());
    const auto coff = std::span<const std::uint8_t>(headers).first(pe::CoffHeaderSize);
    const auto optional = std::span<const std::uint8_t>(headers).subspan(pe::CoffHeaderSize);

    const std::uint16_t magic = LoadLe16(optional, pe::OptMagic);
    if (magic != pe::Pe32Magic && magic != pe::Pe32PlusMagic)
        return NotAnImage(errors::UnknownOptionalHeaderMagic(magic));
    // The one place where PE32 and PE32+ differ for these readers.
    out.Pe32Plus = magic == pe::Pe32PlusMagic;
    const std::size_t countField =
        out.Pe32Plus ? pe::Pe32PlusNumberOfRvaAndSizes : pe::Pe32NumberOfRvaAndSizes;
    const std::size_t directories =
        out.Pe32Plus ? pe::Pe32PlusDataDirectories : pe::Pe32DataDirectories;
    out.Machine = LoadLe16(coff, pe::CoffMachine);

    const std::uint16_t sectionCount = LoadLe16(coff, pe::CoffNumberOfSections);
    const std::uint64_t sectionTableOffset =
        headersOffset + pe::CoffHeaderSize + LoadLe16(coff, pe::CoffSizeOfOptionalHeader);
    std::vector<std::uint8_t> sections(std::size_t(sectionCount) * pe::SectionHeaderSize);
    // An image without sections has no table to lie anywhere.
    if (!sections.empty())
        if (auto stop = ReadStructure(reader, sectionTableOffset, sections, [&] {
                return NotAnImage(errors::SectionTableOutsideFile(sectionCount));
            }))
            return stop;
    out.Map.emplace(sections, HeaderRegionEnd(optional));

    if (LoadLe32(optional, countField) > pe::ExportDataDirectory) {
        const std::size_t entry = directories + pe::ExportDataDirectory * pe::DataDirectorySize;
        out.ExportRva = LoadLe32(optional, entry);
        out.ExportSize = LoadLe32(optional, entry + 4);
    }
    return std::nullopt;
}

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

namespace {

struct KnownMachine {
    std::uint16_t Machine;
    const char* Name;
};

// The machine types of the PE format.
constexpr KnownMachine KnownMachines[] = {
    {0x014C, "x86"},
    {0x8664, "x64"},
    {0xAA64, "ARM64"},
    {0xA641, "ARM64EC"},
    {0xA64E, "ARM64X"},
    {0x01C0, "ARM"},
    {0x01C2, "ARM Thumb"},
    {0x01C4, "ARM Thumb-2"},
    {0x0200, "Itanium"},
    {0x0EBC, "EFI byte code"},
    {0x5032, "RISC-V 32-bit"},
    {0x5064, "RISC-V 64-bit"},
    {0x5128, "RISC-V 128-bit"},
    {0x6232, "LoongArch 32-bit"},
    {0x6264, "LoongArch 64-bit"},
    {0x0184, "Alpha"},
    {0x0284, "Alpha 64"},
    {0x0166, "MIPS"},
    {0x0169, "MIPS WCE v2"},
    {0x0266, "MIPS16"},
    {0x0366, "MIPS with FPU"},
    {0x0466, "MIPS16 with FPU"},
    {0x01F0, "PowerPC"},
    {0x01F1, "PowerPC with FPU"},
    {0x01A2, "SH3"},
    {0x01A3, "SH3 DSP"},
    {0x01A6, "SH4"},
    {0x01A8, "SH5"},
    {0x01D3, "AM33"},
    {0x9041, "M32R"},
};

} // namespace

std::string MachineName(std::uint16_t machine) {
    for (const KnownMachine& known : KnownMachines)
        if (known.Machine == machine)
            return known.Name;
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%04X", unsigned(machine));
    return hex;
}

} // namespace orvane
