// The export table as `objdump -p` prints it: the oracle of the table reader's tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane::testing {

// One export as objdump's address table and name pointer table show it together.
struct ObjdumpExport {
    std::uint64_t Ordinal = 0;
    std::optional<std::uint32_t> Hint; // the name's place in the name pointer table
    std::string Name;
    std::uint32_t Rva = 0;
    std::optional<std::string> Forwarder;
};

struct ObjdumpExportTable {
    bool Present = false; // objdump found an export table
    std::string DllName;
    std::uint32_t TimeDateStamp = 0;
    std::uint32_t OrdinalBase = 0;
    // In ordinal order; a slot with several names gives one export per name, in table order.
    // objdump leaves out address table slots that hold 0.
    std::vector<ObjdumpExport> Exports;
    // Names whose slot the address table does not list.
    std::vector<std::string> NamesWithoutExport;
    // objdump called the address table invalid and printed none of it. (Version 2.40 does so
    // when the table ends the export data: it wants 4 bytes more.)
    bool AddressTableInvalid = false;
};

// Runs `objdump -p` on image; throws std::runtime_error when it fails.
ObjdumpExportTable ReadObjdumpExportTable(const std::filesystem::path& image);

} // namespace orvane::testing
