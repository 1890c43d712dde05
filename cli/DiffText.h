// The report of --diff: one line for each difference, or one JSON document.
//
//   ~ machine: x64 -> ARM64         - Name        + Name        - #17        + #18
//   ~ Name: ordinal 12 -> 13        ~ Name: forwarded to X -> Y
//   ~ Name: now forwarded to X      ~ #17: no longer forwarded
//
//   {"old": PATH, "new": PATH, "added": ["Name", "#18"], "removed": [...],
//    "changed": [{"name": "Name", "field": "ordinal", "old": 12, "new": 13}, ...]}
//
// In the lines, names and forwarders are escaped as the listing escapes them; in JSON, the
// machine's change has a null name.
#pragma once

#include "cli/ExportDiff.h"
#include "report/ExportTableText.h"

#include <string>
#include <string_view>

namespace orvane::cli {

void AppendDiffLines(const ExportDiff& diff, LineEnd end, std::string& out);

// ansiTexts: the snapshots' names and forwarders are an image's bytes in the ANSI code page,
// written in UTF-8 as --json writes them; else they are UTF-8 already (ExportSnapshot::JsonText).
void AppendDiffJson(const ExportDiff& diff, std::string_view oldPathUtf8,
                    std::string_view newPathUtf8, bool ansiTexts, LineEnd end, std::string& out);

} // namespace orvane::cli
