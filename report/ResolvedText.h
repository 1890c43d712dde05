// Where a forwarded export leads (resolution/Resolution.h), as the table's "resolved" column
// and the JSON member "resolved" show it:
//
//   KERNELBASE.dll!Sleep@0x000A1230          the final export's file, name and address
//   target.dll!#5@0x00001010                 one without a name, by its ordinal
//   error: b.dll exports no name Nope        why it could not be resolved
//
//   {"module": "/x/KERNELBASE.dll", "ordinal": 1234, "name": "Sleep", "address": 660016,
//    "chain": ["KERNEL32.Sleep", "api-ms-win-core-synch-l1-2-0.Sleep"]}
//   {"error": "b.dll exports no name Nope", "chain": ["b.Nope"]}
//
// Names, forwarder texts and paths are bytes; the cell reads them as the table's other cells
// do (NameDecoding) and is escaped as they are.
#pragma once

#include "report/ExportTableText.h"
#include "resolution/Resolution.h"

#include <string>

namespace orvane {

// The column's header, and its cell: empty when nothing was resolved (no forwarder).
inline constexpr std::string_view ResolvedColumnHeader = "resolved";
void AppendResolvedCell(const Resolution& resolution, std::string& out,
                        NameDecoding decoding = NameDecoding::Ansi);

// Adds a last cell to a row (or header) that ends with end.
void AppendLastCell(std::string_view cellUtf8, LineEnd end, std::string& row);

// The member's value: null when nothing was resolved, else the object above.
void AppendResolvedJson(const Resolution& resolution, std::string& out);

} // namespace orvane
