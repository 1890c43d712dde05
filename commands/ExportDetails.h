// The texts of the details boxes: one export's facts, and the facts of the listed file.
#pragma once

#include "common/Text.h"
#include "enumeration/ExportTable.h"

#include <optional>

namespace orvane {

// How the details write the texts read from the file: as they are, or each character that could
// hide itself or pass for another written visibly (common/Escaping.h), as the table window shows
// them.
enum class DetailsTexts { AsRead, Escaped };

// One fact a line, joined by CR LF: "Name: ...", "Demangled: ..." when there is a demangled
// form, "Ordinal: 203", "Hint: 0", and "Address: 0x000011C8" or "Forwarded to: NTDLL.Name".
Text ExportDetailsText(const ExportEntry& Entry, const std::optional<Text>& Demangled,
                       DetailsTexts Texts = DetailsTexts::AsRead);

// The image's facts and its exports' counts, one a line, for the file at Path.
Text FileSummaryText(const Text& Path, const ExportTable& Table);

// An export's name or forwarder text from the image's bytes.
Text ExportText(std::string_view Bytes);

} // namespace orvane
