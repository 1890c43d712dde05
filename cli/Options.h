// What the command line of orvane-exports asks for, parsed with cxxopts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace orvane::cli {

enum class OutputFormat {
    Names, // one name a line
    Table, // the tab-separated table of ExportTableText.h
    Json,  // the JSON document of ExportJson.h
};

struct Options {
    // The files and folders, in UTF-8 (on POSIX the bytes as given), in the order given.
    std::vector<std::string> Paths;
    OutputFormat Format = OutputFormat::Names;
    bool Demangle = false;
    std::optional<std::string> Find; // UTF-8
    bool Recursive = false;
    std::size_t Jobs = 0; // 0: one for each core
    // --diff OLD NEW: Paths holds the two versions, and Ignore the globs of names to leave out.
    bool Diff = false;
    std::vector<std::string> Ignore;
    // --resolve: where each forwarder leads, against the system folder or the one given.
    bool Resolve = false;
    std::optional<std::string> SystemFolder; // UTF-8
    bool Help = false;
    bool Version = false;
};

// Parses the arguments after the program's name, each in UTF-8. Throws RaisedError
// UsageErrorNumber with a one-line description for anything it does not take.
Options ParseOptions(const std::vector<std::string>& arguments);

// What --help prints.
std::string HelpText();

} // namespace orvane::cli
