#include "tests/enumeration/ExportRows.h"

#include <cstdio>

namespace orvane::testing {
namespace {

std::string Row(std::uint64_t ordinal, std::optional<std::uint32_t> hint, std::string_view name,
                std::uint32_t rva, std::optional<std::string_view> forwarder) {
    char address[16];
    std::snprintf(address, sizeof address, "0x%08X", unsigned(rva));
    std::string row = "ordinal " + std::to_string(ordinal);
    if (hint)
        row += ", hint " + std::to_string(*hint) + ", " + std::string(name);
    row += std::string(", ") + address;
    if (forwarder)
        row += ", forwards to " + std::string(*forwarder);
    return row;
}

} // namespace

std::string ExportRow(const ExportEntry& entry) {
    return Row(entry.Ordinal, entry.Hint, entry.Name, entry.Rva, entry.Forwarder);
}

std::string ExportRow(const ObjdumpExport& entry) {
    return Row(entry.Ordinal, entry.Hint, entry.Name, entry.Rva,
               entry.Forwarder ? std::optional<std::string_view>(*entry.Forwarder) : std::nullopt);
}

std::vector<std::string> ExportRows(const ExportTable& table) {
    std::vector<std::string> rows;
    for (std::size_t index = 0; index < table.Size(); ++index)
        rows.push_back(ExportRow(table.Entry(index)));
    return rows;
}

std::vector<std::string> ExportRows(const ObjdumpExportTable& table) {
    std::vector<std::string> rows;
    for (const ObjdumpExport& entry : table.Exports)
        rows.push_back(ExportRow(entry));
    return rows;
}

std::vector<std::string> NamesByHint(const ExportTable& table) {
    std::vector<std::string> names;
    for (std::uint32_t hint = 0; hint < table.NameCount(); ++hint)
        names.emplace_back(table.Named(hint)->Name);
    return names;
}

} // namespace orvane::testing
