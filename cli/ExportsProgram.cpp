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

// Inputs taken from the walk at a time and read in parallel: enough to keep every job busy,
// few enough that the walk goes on as the output comes out and the list stays small.
constexpr std::size_t InputsPerBatch = 256;

std::size_t DefaultJobs() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : cores;
}

std::string WithLineEnds(std::string text) {
    if (PlatformLineEnd == LineEnd::Lf)
        return text;
    std::string ended;
    for (const char c : text) {
        if (c == '\n')
            ended += '\r';
        ended += c;
    }
    return ended;
}

// What a folder named on the command line that gave nothing says on standard error.
std::string FolderNote(const Input& end, bool recursive) {
    std::string note = ListedPath(end.Shown) + ": no PE image ";
    if (recursive || end.FoldersInside == 0)
        return note + "inside";
    note += "directly inside; it holds " + std::to_string(end.FoldersInside);
    return note +
           (end.FoldersInside == 1 ? " folder (-r searches it)" : " folders (-r searches them)");
}

// The files' reports written in order to the output, and what the exit status needs of them.
class ListingRun {
public:
    ListingRun(const Options& options, const ReportSettings& settings, OutputStream& output,
               OutputStream& errors)
        : Opts(options), Settings(settings), Output(output), Errors(errors),
          Newline(LineEndText(settings.End)) {}

    int Run() {
        InputWalk walk(Opts.Paths, Opts.Recursive);
        const std::size_t jobs = Opts.Jobs != 0 ? Opts.Jobs : DefaultJobs();
        if (Settings.Format == OutputFormat::Json)
            Write("[");
        if (Settings.Format == OutputFormat::Table && Settings.SeveralFiles)
            Write(TableHeader(Settings));
        std::vector<Input> batch;
        for (bool more = true; more && Written;) {
            batch.clear();
            Input input;
            while (batch.size() < InputsPerBatch && (more = walk.Next(input)))
                batch.push_back(std::move(input));
            // One file at a time may be written while it is read: no need to hold its output
            // whole.
            const bool streamed = jobs == 1 || batch.size() == 1;
            RunInOrder<FileReport>(
                batch.size(), jobs,
                [&](std::size_t i, FileReport& report) {
                    if (streamed) {
                        report.Stream = &Output;
                        report.ObjectPrefix = ObjectPrefix();
                    }
                    if (!batch[i].FolderEnd)
                        MakeFileReport(batch[i], Settings, report);
                },
                [&](std::size_t i, FileReport& report) {
                    return Take(batch[i], report, streamed);
                });
        }
        if (Settings.Format == OutputFormat::Json)
            Write(std::string(Newline) + "]" + std::string(Newline));
        // A reader that went away needs no word: it asked for no more.
        if (!Written && !Output.ReaderGone())
            Errors.Write("orvane-exports: The output could not be written." + std::string(Newline));
        if (!Written || Failed)
            return ExitTrouble;
        return Opts.Find.empty() || Matched ? ExitSuccess : ExitNoMatch;
    }

private:
    void Write(std::string_view text) { Written = Output.Write(text) && Written; }

    // What goes before the next object of a JSON document.
    std::string_view ObjectPrefix() const {
        if (Settings.Format != OutputFormat::Json)
            return {};
        return AnyObject ? ObjectSeparator : Newline;
    }

    bool Take(const Input& input, FileReport& report, bool streamed) {
        if (input.FolderEnd) {
            if (!FolderGaveAny)
                Errors.Write(FolderNote(input, Opts.Recursive) + std::string(Newline));
            FolderGaveAny = false;
            return Written;
        }
        if (report.HasObject && !streamed)
            Write(ObjectPrefix());
        AnyObject = AnyObject || report.HasObject;
        Write(report.Output);
        if (!report.Errors.empty())
            Errors.Write(report.Errors);
        Failed = Failed || report.Failed;
        Matched = Matched || report.Matched;
        if (input.FromFolder)
            FolderGaveAny = FolderGaveAny || report.Image || report.Failed;
        return Written;
    }

    const Options& Opts;
    const ReportSettings& Settings;
    OutputStream& Output;
    OutputStream& Errors;
    const std::string_view Newline;
    const std::string ObjectSeparator = "," + std::string(Newline);
    bool Written = true;
    bool Failed = false;
    bool Matched = false;
    bool AnyObject = false;
    bool FolderGaveAny = false; // the folder being walked gave an image or an error
};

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
        return ExitTrouble;
    }
    if (options.Help)
        return output.Write(WithLineEnds(HelpText())) ? ExitSuccess : ExitTrouble;
    if (options.Version) {
        return output.Write("orvane-exports " ORVANE_VERSION + std::string(newline)) ? ExitSuccess
                                                                                     : ExitTrouble;
    }

    if (options.Diff)
        return RunDiff({options.Paths[0], options.Paths[1], options.Ignore,
                        options.Format == OutputFormat::Json},
                       output, errors);

    ReportSettings settings;
    settings.Format = options.Format;
    settings.Demangle = options.Demangle;
    for (const std::string& find : options.Find)
        AddFind(find, settings);
    settings.SeveralFiles =
        options.Paths.size() > 1 || InputWalk(options.Paths, options.Recursive).AnyFolder();
    // One resolver, and so one read of each module, for every file and job.
    std::optional<ForwarderResolver> resolver;
    if (options.Resolve) {
        resolver.emplace(options.SystemFolder
                             ? SystemFolders::Given(ArgumentPath(*options.SystemFolder))
                             : SystemFolders::OfThisMachine(),
                         std::make_shared<ModuleCache>());
        settings.Resolver = &*resolver;
    }
    return ListingRun(options, settings, output, errors).Run();
}

} // namespace orvane::cli
