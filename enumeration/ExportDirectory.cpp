#include "enumeration/ExportDirectory.h"

#include "enumeration/PeHeaders.h"

#include <array>

namespace orvane {

MaybeStop ReadExportDirectory(BoundedReader& reader, ImageHeaders& headers, ExportDirectory& out) {
    const std::uint64_t offset = headers.Map->ToFileOffset(headers.ExportRva);
    std::array<std::uint8_t, pe::ExportDirectorySize> directory{};
    if (auto stop = ReadStructure(reader, offset, directory, [] {
            return ReadStop{export_errors::ExportDirectoryOutsideFile()};
        }))
        return stop;
    out.TimeDateStamp = LoadLe32(directory, pe::ExportTimeDateStamp);
    out.NameRva = LoadLe32(directory, pe::ExportName);
    out.OrdinalBase = LoadLe32(directory, pe::ExportOrdinalBase);
    out.FunctionCount = LoadLe32(directory, pe::ExportNumberOfFunctions);
    out.NameCount = LoadLe32(directory, pe::ExportNumberOfNames);
    out.FunctionsRva = LoadLe32(directory, pe::ExportAddressOfFunctions);
    out.NamesRva = LoadLe32(directory, pe::ExportAddressOfNames);
    out.OrdinalsRva = LoadLe32(directory, pe::ExportAddressOfNameOrdinals);
    out.Data = {headers.ExportRva, headers.ExportSize};
    return std::nullopt;
}

MaybeStop LocateTable(BoundedReader& reader, RvaMap& map, std::uint32_t rva, std::uint32_t entries,
                      std::size_t entrySize, std::string_view name, std::uint64_t& offset) {
    if (entries == 0)
        return std::nullopt;
    offset = map.ToFileOffset(rva);
    if (offset >= reader.Size())
        return ReadStop{export_errors::TableOutsideFile(name, entries)};
    // Checked before anything is allocated for the table.
    if (!reader.Fits(offset, std::uint64_t(entries) * entrySize))
        return ReadStop{export_errors::TableDoesNotFit(name, entries)};
    return std::nullopt;
}

} // namespace orvane
