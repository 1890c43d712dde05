#include "enumeration/PeHeaders.h"

#include "enumeration/PeFormat.h"

#include <algorithm>
#include <array>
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

} // namespace orvane
