// orvane-exports itself, apart from its entry point: the arguments in, the exit status out.
#pragma once

#include "cli/Output.h"

#include <string>
#include <vector>

namespace orvane::cli {

// The exit status, as grep's.
inline constexpr int ExitSuccess = 0; // every file was read, and with --find an export matched
inline constexpr int ExitNoMatch = 1; // every file was read, and --find matched nothing
// A file could not be read or is damaged, the output could not be written, or the command line
// was not understood.
inline constexpr int ExitTrouble = 2;

// arguments are those after the program's name, in UTF-8.
int RunExports(const std::vector<std::string>& arguments, OutputStream& output,
               OutputStream& errors);

} // namespace orvane::cli
