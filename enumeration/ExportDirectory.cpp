#include "enumeration/ExportDirectory.h"

#include "enumeration/PeFormat.h"

#include <array>

namespace orvane {

std::optional<ReadStop> ReadExportDirectory(BoundedReader& reader, ImageHeaders& headers,
                                            ExportDirectory& out) {
    const std::uint64_t offset = headers.Map->ToFileOffset(headers.ExportRva);
    std::array<std::uint8_t, pe::ExportDirectorySize> directory{};
    switch (reader.Read(offset, directory)) {
    case ReadStatus::Ok:
        break;
    case ReadStatus::OutsideSource:
        return ReadStop{export_errors::ExportDirectoryOutsideFile()};
    case ReadStatus::Failed:
        return ReadFailure(reader);
    }
    out.TimeDateStamp = LoadLe32(directory, pe::ExportTimeDateStamp);
    out.NameRva = LoadLe32(directory, pe::ExportName);
    out.OrdinalBase = LoadLe32(directory, pe::ExportOrdinalBase);
    out.FunctionCount = LoadLe32(directory, pe::ExportNumberOfFunctions);
    out.NameCount = LoadLe32(directory, pe::ExportNumberOfNames);
    out.FunctionsRva = LoadLe32(directory, pe::ExportAddressOfFunctions);
    out.NamesRva = LoadLe32(directory, pe::ExportAddressOfNames);
    out.OrdinalsRva = LoadLe32(directory, pe::ExportAddressOfNameOrdinals);
    out.DataRva = headers.ExportRva;
    out.DataSize = headers.ExportSize;
    return std::nullopt;
}

} // namespace orvane
