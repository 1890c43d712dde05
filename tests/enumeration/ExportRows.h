// Exports as one line of text each, so that the table reader and objdump can be compared row by
// row and a failure shows the rows that differ.
#pragma once

#include "enumeration/ExportTable.h"
#include "tests/fixtures/ObjdumpExportTable.h"

#include <string>
#include <vector>

namespace orvane::testing {

// "ordinal 9, hint 1, Tick, 0x00002054, forwards to kernel32.GetTickCount"
std::string ExportRow(const ExportEntry& entry);
std::string ExportRow(const ObjdumpExport& entry);

// Every export of the table, in ordinal order.
std::vector<std::string> ExportRows(const ExportTable& table);
std::vector<std::string> ExportRows(const ObjdumpExportTable& table);

// The named exports of the table, by hint: their names.
std::vector<std::string> NamesByHint(const ExportTable& table);

} // namespace orvane::testing
