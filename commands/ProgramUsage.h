// What the window program says about itself: its version, for the about box and --version, and
// its usage, for --help on Linux and /? on Windows.
#pragma once

#include "common/Text.h"

namespace orvane {

// "0.1.0": the project's version, a build setting compiled into the program.
Text ProgramVersion();

// The usage, lines joined by LF, naming the options as the platform writes them ("--help" and
// "--version" on Linux, "/?" alone on Windows: an empty VersionOption is left out).
Text ProgramUsage(const Text& HelpOption, const Text& VersionOption);

} // namespace orvane
