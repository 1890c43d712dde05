#include "cli/ExportsProgram.h"

#include "cli/DiffProgram.h"
#include "cli/FileReport.h"
#include "cli/Inputs.h"
#include "cli/OrderedRun.h"
#include "common/RaisedError.h"
#include "common/Utf8.h"

#include <thread>

#ifndef ORVANE_VERSION
#define ORVANE_VERSION "0"
#endif

namespace orvane::cli {
namespace {

constexpr char Hint[] = "Try 'orvane-exports --help' for more information.";

std::size_t DefaultJobs() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : cores;
}

} // namespace

int RunExports(const std::vector<std::string>& arguments, OutputStream& output,
               OutputStream& errors) {
    const std::string_view newline = LineEndText(PlatformLineEnd);
    Options options;
    try {
        options = ParseOptions(arguments);
    } catch (const RaisedError& error) {
        errors.Write("orvane-exports: " + ToUtf8(error.Description) + std::string(newline) + Hint +
                     std::string(newline));
        return ExitUsage;
    }
    if (options.Help) {
        std::string help = HelpText();
        if (PlatformLineEnd == LineEnd::CrLf) {
            std::string ended;
            for (const char c : help) {
                if (c == '\n')
                    ended += '\r';
                ended += c;
            }
            help = std::move(ended);
        }
        return output.Write(help) ? ExitRead : ExitFailed;
    }
    if (options.Version) {
        return output.Write("orvane-exports " ORVANE_VERSION + std::string(newline)) ? ExitRead
                                                                                     : ExitFailed;
    }

    if (options.Diff)
        return RunDiff({options.Paths[0], options.Paths[1], options.Ignore,
                        options.Format == OutputFormat::Json},
                       output, errors);

    const InputList inputs = ExpandArguments(options.Paths, options.Recursive);
    ReportSettings settings;
    settings.Format = options.Format;
    settings.Demangle = options.Demangle;
    if (options.Find)
        SetFind(*options.Find, settings);
    settings.SeveralFiles = inputs.AnyFolder || options.Paths.size() > 1;
    // One resolver, and so one read of each module, for every file and job.
    std::optional<ForwarderResolver> resolver;
    if (options.Resolve) {
        resolver.emplace(options.SystemFolder
                             ? SystemFolders::Given(ArgumentPath(*options.SystemFolder))
                             : SystemFolders::OfThisMachine(),
                         std::make_shared<ModuleCache>());
        settings.Resolver = &*resolver;
    }
    const std::size_t jobs = options.Jobs != 0 ? options.Jobs : DefaultJobs();
    // One file at a time may be written while it is read: no need to hold its output whole.
    const bool streamed =
        settings.Format != OutputFormat::Json && (jobs == 1 || inputs.Files.size() == 1);

    bool failed = false;
    bool written = true;
    bool firstObject = true;
    if (settings.Format == OutputFormat::Json)
        written = output.Write("[");
    RunInOrder<FileReport>(
        inputs.Files.size(), jobs,
        [&](std::size_t i, FileReport& report) {
            if (streamed)
                report.Stream = &output;
            MakeFileReport(inputs.Files[i], settings, report);
        },
        [&](std::size_t, FileReport& report) {
            if (settings.Format == OutputFormat::Json && !report.Output.empty()) {
                written =
                    output.Write(firstObject ? newline : "," + std::string(newline)) && written;
                firstObject = false;
            }
            written = output.Write(report.Output) && written;
            if (!report.Errors.empty())
                errors.Write(report.Errors);
            failed = failed || report.Failed;
            return written;
        });
    if (settings.Format == OutputFormat::Json)
        written = output.Write(std::string(newline) + "]" + std::string(newline)) && written;
    if (!written && output.ReaderGone())
        return ExitFailed;
    if (!written) {
        errors.Write("orvane-exports: The output could not be written." + std::string(newline));
        return ExitFailed;
    }
    return failed ? ExitFailed : ExitRead;
}

} // namespace orvane::cli
