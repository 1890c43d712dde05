// One file's part of what orvane-exports prints: its lines for standard output and its error
// for standard error, made from one read of the file.
#pragma once

#include "cli/Inputs.h"
#include "cli/Options.h"
#include "cli/Output.h"
#include "common/Escaping.h"
#include "demangle/DemangledTextFilter.h"
#include "report/ExportTableText.h"
#include "resolution/ForwarderResolver.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::cli {

// One --find text, folded (CaseFolding.h), and the same as ASCII when it folds to ASCII.
struct FindText {
    std::u32string Folded;
    std::optional<std::string> Ascii; // the same, when it is all ASCII
    // Which names' demangled forms may hold the text, when it is all ASCII.
    std::optional<DemangledTextFilter> DemangleFilter;
};

struct ReportSettings {
    OutputFormat Format = OutputFormat::Names;
    bool Demangle = false;
    // The --find texts: an export matches when its name holds any of them.
    std::vector<FindText> Find;
    // Several files, or a folder: each name line starts with "FILE: ", and the one table that
    // they share has a first column "file". --find always names the file.
    bool SeveralFiles = false;
    LineEnd End = PlatformLineEnd;
    // --resolve: the table's "resolved" column and the JSON member "resolved".
    const ForwarderResolver* Resolver = nullptr;
};

// Adds a --find text.
void AddFind(std::string_view findUtf8, ReportSettings& settings);

// The header of the table that several files share, or that one file's table starts with.
std::string TableHeader(const ReportSettings& settings);

// A path as the output and error lines show it (Escaping.h): on Windows its backslashes stay.
std::string ListedPath(std::string_view shown, QuoteRule quotes = QuoteRule::Keep);

struct FileReport {
    // For standard output. In JSON, one object, or nothing when the file has none to show.
    std::string Output;
    std::string Errors; // "FILE: description" lines
    bool Failed = false;
    bool Matched = false; // with --find: some export matched
    bool Image = false;   // the file was read as a PE image (or could not be read: Failed)
    // In JSON: Output holds an object, and ObjectPrefix was put before it.
    bool HasObject = false;
    std::string_view ObjectPrefix;
    // Where Output goes as it grows, when it may be written before the file is done; else it
    // is kept whole for the caller.
    OutputStream* Stream = nullptr;
};

// Reads input and puts what it shows into report. Never throws: a failure is an error line.
void MakeFileReport(const Input& input, const ReportSettings& settings, FileReport& report);

} // namespace orvane::cli
