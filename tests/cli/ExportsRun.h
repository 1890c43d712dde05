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

// Where the program's standard output goes.
enum class OutputTo {
    File,       // a file, read back into Output
    FullDevice, // /dev/full: every write fails with ENOSPC
    ClosedPipe, // a pipe whose reader has closed it before the program starts
};

struct RunSetup {
    std::filesystem::path Input = "/dev/null"; // standard input; relative to the working folder
    OutputTo Output = OutputTo::File;
    bool IgnoreSigpipe = false; // started with SIGPIPE ignored, as some shells and services do
};

// The same with the given input and output. Status is the exit code, or 128 and the number of
// the signal that ended the program, as a shell says.
ExportsResult RunExportsWith(const RunSetup& setup, const std::vector<std::string>& arguments,
                             const std::filesystem::path& workingDir = {});

} // namespace orvane::testing
