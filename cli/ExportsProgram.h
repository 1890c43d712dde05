// orvane-exports itself, apart from its entry point: the arguments in, the exit status out.
#pragma once

#include "cli/Output.h"

#include <string>
#include <vector>

namespace orvane::cli {

inline constexpr int ExitRead = 0;   // every file was read (a --find that matched nothing too)
inline constexpr int ExitFailed = 1; // some file could not be read, or the output not written
inline constexpr int ExitUsage = 2;  // the command line was not understood

// arguments are those after the program's name, in UTF-8.
int RunExports(const std::vector<std::string>& arguments, OutputStream& output,
               OutputStream& errors);

} // namespace orvane::cli
