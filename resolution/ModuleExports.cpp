#include "resolution/ModuleExports.h"

#include "common/RaisedError.h"
#include "common/Utf8.h"
#include "enumeration/ExportTableReader.h"
#include "enumeration/ImageFile.h"
#include "resolution/ModuleCache.h"

#include <utility>

namespace orvane {

ModuleExports::ModuleExports(const std::filesystem::path& path)
    : File(path), Parent(path.parent_path()), Name(PathBytes(path.filename())) {
    try {
        ImageFile file = ImageFile::OpenNative(path);
        Exports = ReadExportTable(file);
        Error = Exports.Error;
    } catch (const RaisedError& error) {
        Unopened = true;
        Error = ToUtf8(error.Description);
    }
    CheckOrder();
}

ModuleExports::ModuleExports(ExportTable table) : Exports(std::move(table)) {
    Error = Exports.Error;
    CheckOrder();
}

void ModuleExports::CheckOrder() {
    std::string_view previous;
    for (std::uint32_t hint = 0; hint < Exports.NameCount(); ++hint) {
        const std::string_view name = Exports.Named(hint)->Name;
        // string_view compares its bytes as unsigned chars, as the loader's strcmp does.
        if (hint > 0 && name < previous) {
            SortedNames = false;
            return;
        }
        previous = name;
    }
}

std::optional<ExportEntry> ModuleExports::FindName(std::string_view name) const {
    const std::uint32_t count = std::uint32_t(Exports.NameCount());
    if (!SortedNames) {
        for (std::uint32_t hint = 0; hint < count; ++hint)
            if (std::optional<ExportEntry> entry = Exports.Named(hint); entry->Name == name)
                return entry;
        return std::nullopt;
    }
    std::uint32_t low = 0;
    std::uint32_t high = count;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        std::optional<ExportEntry> entry = Exports.Named(middle);
        if (entry->Name < name)
            low = middle + 1;
        else if (entry->Name > name)
            high = middle;
        else
            return entry;
    }
    return std::nullopt;
}

std::optional<ExportEntry> ModuleExports::FindOrdinal(std::uint64_t ordinal) const {
    // The rows are in ordinal order; the first of an ordinal's rows carries its first name.
    std::size_t low = 0;
    std::size_t high = Exports.Size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (Exports.Entry(middle).Ordinal < ordinal)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == Exports.Size())
        return std::nullopt;
    ExportEntry entry = Exports.Entry(low);
    if (entry.Ordinal != ordinal || entry.Rva == 0)
        return std::nullopt;
    return entry;
}

} // namespace orvane
