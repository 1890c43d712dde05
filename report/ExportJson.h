// An export table as the JSON object that orvane-exports --json prints for each file:
//
//   {"path": "a.dll", "machine": "x64", "kind": "PE32+", "dll_name": "a.dll",
//    "timestamp": 0, "ordinal_base": 1,
//    "counts": {"named": 2, "ordinal_only": 1, "forwarded": 1},
//    "exports": [
//     {"ordinal": 1, "hint": 0, "name": "Alpha", "address": 4096, "forwarder": null,
//      "demangled": null},
//     ...]}
//
// null stands where there is nothing: no hint and name for an export without a name, no
// address for a forwarded one (its target is the forwarder), no DLL name, time stamp or
// ordinal base for an image without an export directory. An image whose export data is
// damaged gets one more key, "error", after the exports read before the damage; a file that
// could not be read at all gets every key, its exports [] and the others null, and "error".
// Every string is valid UTF-8: names come from the ANSI code page, and bytes of a path that
// are no UTF-8 are read as Windows-1252, as everywhere in the system.
//
// The object may be written a part at a time (start, each export, end), so that output can go
// out while it is made; spread over lines as above, or on one line (for --json-lines).
#pragma once

#include "enumeration/ExportTable.h"
#include "report/ExportTableText.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace orvane {

// text as a JSON string, quotes included: '"', '\' and the control characters escaped.
void AppendJsonString(std::string_view utf8, std::string& out);

// Writes more members at the end of an export's object, each as ', "key": value'.
using MoreExportMembers = std::function<void(const ExportEntry& entry, std::string& out)>;

// How an object is laid out: its lines ended with End, or all on one line.
struct JsonLayout {
    LineEnd End = PlatformLineEnd;
    bool OneLine = false;
};

// The object in parts: its members up to the opening of "exports", each export (first says
// whether it is the first one), and the rest, with "error" when errorUtf8 is not empty (the
// table's Error, or what stopped the output).
void AppendJsonObjectStart(std::string_view pathUtf8, const ExportTable& table,
                           const JsonLayout& layout, std::string& out);
void AppendJsonExport(const ExportEntry& entry, bool first, const JsonLayout& layout,
                      std::string& out, const MoreExportMembers& more = {});
void AppendJsonObjectEnd(std::string_view errorUtf8, const JsonLayout& layout, std::string& out);

// The object for path's table with every export, or with those at the given indices (into
// the table's ordinal order) only. Its lines end with end; none follows the closing brace.
void AppendExportJson(std::string_view pathUtf8, const ExportTable& table, LineEnd end,
                      std::string& out, const MoreExportMembers& more = {});
void AppendExportJson(std::string_view pathUtf8, const ExportTable& table,
                      std::span<const std::size_t> rows, LineEnd end, std::string& out,
                      const MoreExportMembers& more = {});

// The object for a file that could not be read: every member, with nothing in it, and "error".
void AppendJsonError(std::string_view pathUtf8, std::string_view errorUtf8,
                     const JsonLayout& layout, std::string& out);

} // namespace orvane
