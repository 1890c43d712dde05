// What the command line of orvane-exports asks for, parsed with cxxopts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace orvane::cli {

enum class OutputFormat {
    Names,     // one name a line
    Table,     // the tab-separated table of ExportTableText.h
    Json,      // one JSON document: an array of the objects of ExportJson.h
    JsonLines, // one of those objects a line
};

inline bool IsJson(OutputFormat format) {
    return format == OutputFormat::Json || format == OutputFormat::JsonLines;
}

// The path that names standard input.
inline constexpr char StandardInputArgument[] = "-";

struct Options {
    // The files and folders, in UTF-8 (on POSIX the bytes as given), in the order given.
    std::vector<std::string> Paths;
    OutputFormat Format = OutputFormat::Names;
    bool Demangle = false;
    // --find, each given: an export matches when its name holds any of the texts (UTF-8).
    std::vector<std::string> Find;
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
// UsageErrorNumber with a one-line description for anything it does not take, quoting the
// option as it was typed.
Options ParseOptions(const std::vector<std::string>& arguments);

// What --help prints, lines ended by LF.
std::string HelpText();

} // namespace orvane::cli
