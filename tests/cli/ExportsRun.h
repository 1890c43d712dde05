// Runs the orvane-exports that the build made, with its standard output and standard error
// kept apart.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orvane::testing {

struct ExportsResult {
    int Status = -1; // -1 when it did not exit by itself
    std::string Output;
    std::string Errors;
};

// The program's arguments, after its name. Runs in workingDir when one is given.
ExportsResult RunExports(const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingDir = {});

// Runs any program (no shell) the same way.
ExportsResult RunProgram(const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingDir = {});

} // namespace orvane::testing
