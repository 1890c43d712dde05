#include "cli/Options.h"

#include "cli/CliErrors.h"
#include "common/Utf8.h"

// Option names are matched without regular expressions: std::regex would cost each run its
// start-up, and the names here are plain.
#define CXXOPTS_NO_REGEX
// A value given to a repeatable option is one text, commas included ("map<int, int>"): no
// argument holds a NUL to split it at.
#define CXXOPTS_VECTOR_DELIMITER '\0'
#include <cxxopts.hpp>

namespace orvane::cli {
namespace {

constexpr char ProgramName[] = "orvane-exports";

cxxopts::Options MakeParser() {
    cxxopts::Options parser(ProgramName,
                            "Lists the functions that Windows DLLs and other PE images export.\n"
                            "A FOLDER is searched for PE images, whatever their file names.");
    parser.custom_help("[OPTION...] FILE|FOLDER...");
    // clang-format off
    parser.add_options()
        ("table", "print the whole export table, tab-separated")
        ("json", "print one JSON document")
        ("demangle", "show C++ names demangled")
        ("find", "only the exports whose name holds TEXT, ignoring case",
            cxxopts::value<std::string>(), "TEXT")
        ("r,recursive", "search folders and the folders inside them")
        ("j,jobs", "read N files at once (default: one for each core)",
            cxxopts::value<std::size_t>(), "N")
        ("diff", "print what changed from the exports of OLD to those of NEW, each a PE image "
            "or a document written by --json")
        ("ignore", "with --diff, leave out the names that match GLOB (repeatable)",
            cxxopts::value<std::vector<std::string>>(), "GLOB")
        ("resolve", "with --table or --json, follow each forwarder to the export that holds "
            "its code")
        ("system-folder", "with --resolve, look for modules in DIR in place of the system "
            "folder", cxxopts::value<std::string>(), "DIR")
        ("h,help", "print this help and exit")
        ("version", "print the version and exit");
    // clang-format on
    return parser;
}

[[noreturn]] void Usage(const std::string& description) {
    throw RaisedError(UsageErrorNumber, CliErrorSource, FromUtf8(description));
}

} // namespace

Options ParseOptions(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv;
    argv.reserve(arguments.size() + 1);
    argv.push_back(ProgramName);
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());

    Options options;
    try {
        cxxopts::Options parser = MakeParser();
        const cxxopts::ParseResult parsed = parser.parse(int(argv.size()), argv.data());
        options.Help = parsed.count("help") != 0;
        options.Version = parsed.count("version") != 0;
        if (parsed.count("table") != 0)
            options.Format = OutputFormat::Table;
        if (parsed.count("json") != 0) {
            if (options.Format == OutputFormat::Table)
                Usage("--table and --json cannot be given together");
            options.Format = OutputFormat::Json;
        }
        options.Demangle = parsed.count("demangle") != 0;
        options.Recursive = parsed.count("recursive") != 0;
        options.Diff = parsed.count("diff") != 0;
        if (parsed.count("ignore") != 0)
            options.Ignore = parsed["ignore"].as<std::vector<std::string>>();
        if (parsed.count("find") != 0)
            options.Find = parsed["find"].as<std::string>();
        if (parsed.count("jobs") != 0) {
            options.Jobs = parsed["jobs"].as<std::size_t>();
            if (options.Jobs == 0)
                Usage("-j needs a number of at least 1");
        }
        options.Resolve = parsed.count("resolve") != 0;
        if (parsed.count("system-folder") != 0)
            options.SystemFolder = parsed["system-folder"].as<std::string>();
        // Every argument that is no option, in order: cxxopts keeps them apart when no
        // positional option is declared, also those after "--".
        options.Paths = parsed.unmatched();
    } catch (const cxxopts::exceptions::exception& error) {
        Usage(error.what());
    }
    if (options.Diff && options.Paths.size() != 2 && !options.Help && !options.Version)
        Usage("--diff needs two files");
    if (options.Paths.empty() && !options.Help && !options.Version)
        Usage("no FILE or FOLDER given");
    if (!options.Help && !options.Version) {
        if (options.Resolve && options.Format == OutputFormat::Names)
            Usage("--resolve needs --table or --json");
        if (options.SystemFolder && !options.Resolve)
            Usage("--system-folder needs --resolve");
        if (!options.Ignore.empty() && !options.Diff)
            Usage("--ignore needs --diff");
        // --diff compares export tables; it neither lists nor searches them.
        if (options.Diff && (options.Format == OutputFormat::Table || options.Demangle ||
                             options.Find || options.Recursive || options.Resolve))
            Usage("--diff takes only --json and --ignore");
    }
    return options;
}

std::string HelpText() {
    std::string text = MakeParser().help();
    text += "\nWith several files, or a folder, each line starts with its file's path; --find\n"
            "always names the file. A tab, line feed, carriage return or backslash in a name\n"
            "is written as \\t, \\n, \\r or \\\\.\n"
            "\n--resolve looks for a forwarder's module in the folder of the image that\n"
            "forwards, then in the system folder (for a 32-bit image its SysWOW64, where there\n"
            "is one), and maps api-* and ext-* API sets through apisetschema.dll there.\n"
            "\nExit status: 0 when every file was read, 1 when any could not be, 2 for a\n"
            "command line that is not understood. With --diff: 2 on an error, else 1 when\n"
            "exports were added plus 4 when any was removed, renumbered or forwarded\n"
            "elsewhere, or the machine changed; 0 when nothing differs.\n";
    return text;
}

} // namespace orvane::cli
