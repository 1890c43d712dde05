// A module's whole export table as the resolver reads it once, with the two look-ups that
// forwarders ask for: by name and by ordinal.
#pragma once

#include "enumeration/ExportTable.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

class ModuleExports {
public:
    // Reads the file's export table. A file that cannot be opened, or is no PE image, gives a
    // module whose ReadError says why.
    explicit ModuleExports(const std::filesystem::path& path);
    // Over a table already read, for tests.
    explicit ModuleExports(ExportTable table);

    const ExportTable& Table() const { return Exports; }
    // Where the module lies, and its file's name as the answers give it (ModuleCache.h's
    // PathBytes), read once for all the forwarders that lead to it.
    const std::filesystem::path& Path() const { return File; }
    const std::filesystem::path& Folder() const { return Parent; }
    const std::string& FileName() const { return Name; }
    // Why the file could not be read at all, or what stopped the reading of its exports (the
    // exports before the damage are still looked up); empty when the whole table was read.
    const std::string& ReadError() const { return Error; }
    bool Unreadable() const { return Unopened || Exports.NotAnImage; }

    // The export of that name: a binary search of the name table by bytes, as the loader does
    // it, or a linear search where the table is not sorted.
    std::optional<ExportEntry> FindName(std::string_view name) const;
    // The export of that ordinal (the ordinal base applied), with its first name if it has one.
    std::optional<ExportEntry> FindOrdinal(std::uint64_t ordinal) const;

private:
    void CheckOrder();

    ExportTable Exports;
    std::filesystem::path File;
    std::filesystem::path Parent;
    std::string Name;
    std::string Error;
    bool Unopened = false;
    bool SortedNames = true;
};

} // namespace orvane
