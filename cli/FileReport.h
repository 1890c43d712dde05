// One file's part of what orvane-exports prints: its lines for standard output and its error
// for standard error, made from one read of the file.
#pragma once

#include "cli/Inputs.h"
#include "cli/Options.h"
#include "cli/Output.h"
#include "report/ExportTableText.h"
#include "resolution/ForwarderResolver.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvane::cli {

struct ReportSettings {
    OutputFormat Format = OutputFormat::Names;
    bool Demangle = false;
    std::optional<std::u32string> FoldedFind; // the --find text, folded (CaseFolding.h)
    std::optional<std::string> AsciiFind;     // the same, when it is all ASCII
    // Several files, or a folder: each name line starts with "FILE: ", each table follows a
    // line "FILE:". --find always names the file.
    bool SeveralFiles = false;
    LineEnd End = PlatformLineEnd;
    // --resolve: the table's "resolved" column and the JSON member "resolved".
    const ForwarderResolver* Resolver = nullptr;
};

// Sets FoldedFind and AsciiFind from the --find text.
void SetFind(std::string_view findUtf8, ReportSettings& settings);

struct FileReport {
    // For standard output. In JSON, one object, or nothing when the file has none to show.
    std::string Output;
    std::string Errors; // "FILE: description" lines
    bool Failed = false;
    // Where Output goes as it grows, when it may be written before the file is done; else it
    // is kept whole for the caller.
    OutputStream* Stream = nullptr;
};

// Reads input and puts what it shows into report. Never throws: a failure is an error line.
void MakeFileReport(const Input& input, const ReportSettings& settings, FileReport& report);

} // namespace orvane::cli
