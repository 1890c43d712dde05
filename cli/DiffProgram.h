// orvane-exports --diff OLD NEW: reads both versions, prints what changed, and answers with the
// exit status of ExportDiff.h.
#pragma once

#include "cli/Output.h"

#include <string>
#include <vector>

namespace orvane::cli {

struct DiffRequest {
    std::string OldPath; // UTF-8, as given
    std::string NewPath;
    std::vector<std::string> IgnoreGlobs;
    bool Json = false;
};

int RunDiff(const DiffRequest& request, OutputStream& output, OutputStream& errors);

} // namespace orvane::cli
