// Runs the orvane-exports that the build made, with its standard output and standard error
// kept apart.
#pragma once

#include "tests/fixtures/Process.h"

#include <filesystem>
#include <string>
#include <vector>

namespace orvane::testing {

using ExportsResult = SeparateOutputs;

// The program's arguments, after its name. Runs in workingDir when one is given.
ExportsResult RunExports(const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingDir = {});

// Runs any program (no shell) the same way.
inline ExportsResult RunProgram(const std::vector<std::string>& arguments,
                                const std::filesystem::path& workingDir = {}) {
    return RunProcessApart(arguments, workingDir);
}

} // namespace orvane::testing
