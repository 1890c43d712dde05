// The texts of the details boxes: one export's facts, and the facts of the listed file.
#pragma once

#include "common/Text.h"
#include "enumeration/ExportTable.h"
#include "resolution/Resolution.h"

#include <optional>
#include <string>

namespace orvane {

// How the details write the texts read from the file: as they are, or each character that could
// hide itself or pass for another written visibly (common/Escaping.h), as the table window shows
// them.
enum class DetailsTexts { AsRead, Escaped };

// One fact a line, joined by CR LF: "Name: ...", "Demangled: ..." when there is a demangled
// form, "Ordinal: 203", "Hint: 0", and "Address: 0x000011C8" or "Forwarded to: NTDLL.Name",
// then, for a forwarded export whose resolution is given, ResolvedLine's.
Text ExportDetailsText(const ExportEntry& Entry, const std::optional<Text>& Demangled,
                       const Resolution* Resolved = nullptr,
                       DetailsTexts Texts = DetailsTexts::AsRead);

// Where a forwarder leads, one line:
//   "Resolves to: KERNELBASE.dll!Sleep (ordinal 1234, address 0x000A1230)"
//   "Resolves to: KERNELBASE.dll!Sleep (ordinal 1234, address 0x000A1230) via
//        api-ms-win-core-synch-l1-2-0.Sleep"      when it took more than one step
//   "Resolves to: none (b.dll exports no name Nope)"
// The texts from the files are escaped (common/Escaping.h).
Text ResolvedLine(const Resolution& Resolved);
// The same line without "Resolves to: ", as the files' bytes, unescaped: the table window's
// "Resolves to" cell before its escapes, and its sort key.
std::string ResolvedBytes(const Resolution& Resolved);

// The image's facts and its exports' counts, one a line, for the file at Path.
Text FileSummaryText(const Text& Path, const ExportTable& Table);

// An export's name or forwarder text from the image's bytes.
Text ExportText(std::string_view Bytes);

} // namespace orvane
