#include "cli/Options.h"

#include "cli/CliErrors.h"
#include "common/Escaping.h"
#include "common/Utf8.h"

#include <charconv>
#include <string_view>

// Option names are matched without regular expressions: std::regex would cost each run its
// start-up, and the names here are plain.
#define CXXOPTS_NO_REGEX
// A repeated option's values are split at this character. An argument cannot hold a NUL, so
// each value stays one text whatever it holds: --find 'map<int, int>' is one text.
#define CXXOPTS_VECTOR_DELIMITER '\0'
#include <cxxopts.hpp>

namespace orvane::cli {
namespace {

constexpr char ProgramName[] = "orvane-exports";

enum class ValueKind {
    None,   // a flag
    Text,   // one value; the last given counts
    Texts,  // every value given, in order
    Number, // a whole number of at least 1
};

struct OptionRow {
    const char* Names; // as cxxopts takes them: "r,recursive"
    const char* Description;
    ValueKind Kind = ValueKind::None;
    const char* ValueName = ""; // in the help: "TEXT"
    const char* Needs = "";     // in the error for a missing value: "a text"
};

// clang-format off
constexpr OptionRow Rows[] = {
    {"table", "print the whole export table, tab-separated"},
    {"json", "print one JSON document, written as it is read"},
    {"json-lines", "print one JSON object a line, one for each file"},
    {"demangle", "show C++ names demangled"},
    {"find", "only the exports whose name or demangled name holds TEXT, ignoring case "
        "(repeatable: any of the texts)", ValueKind::Texts, "TEXT", "a text"},
    {"r,recursive", "search folders and the folders inside them"},
    {"j,jobs", "read N files at once (default: one for each core)", ValueKind::Number, "N",
        "a number"},
    {"diff", "print what changed from the exports of OLD to those of NEW, each a PE image or a "
        "document written by --json (either may be - for standard input)"},
    {"ignore", "with --diff, leave out the names that match GLOB (repeatable)", ValueKind::Texts,
        "GLOB", "a pattern"},
    {"resolve", "with --table or --json, follow each forwarder to the export that holds its "
        "code"},
    {"system-folder", "with --resolve, look for modules in DIR in place of the system folder",
        ValueKind::Text, "DIR", "a folder"},
    {"h,help", "print this help and exit"},
    {"version", "print the version and exit"},
};
// clang-format on

std::string_view ShortName(const OptionRow& row) {
    const std::string_view names = row.Names;
    return names.size() > 2 && names[1] == ',' ? names.substr(0, 1) : std::string_view();
}

std::string_view LongName(const OptionRow& row) {
    const std::string_view names = row.Names;
    return ShortName(row).empty() ? names : names.substr(2);
}

cxxopts::Options MakeParser() {
    cxxopts::Options parser(ProgramName,
                            "Lists the functions that Windows DLLs and other PE images export.\n"
                            "A FOLDER is searched for PE images, whatever their file names;\n"
                            "- reads one image from standard input.");
    parser.custom_help("[OPTION...] FILE|FOLDER|-...");
    auto adder = parser.add_options();
    for (const OptionRow& row : Rows) {
        switch (row.Kind) {
        case ValueKind::None:
            adder(row.Names, row.Description);
            break;
        case ValueKind::Text:
            adder(row.Names, row.Description, cxxopts::value<std::string>(), row.ValueName);
            break;
        case ValueKind::Texts:
            adder(row.Names, row.Description, cxxopts::value<std::vector<std::string>>(),
                  row.ValueName);
            break;
        case ValueKind::Number:
            adder(row.Names, row.Description, cxxopts::value<std::size_t>(), row.ValueName);
            break;
        }
    }
    return parser;
}

[[noreturn]] void Usage(const std::string& description) {
    throw RaisedError(UsageErrorNumber, CliErrorSource, FromUtf8(description));
}

// An argument as an error quotes it: escaped, so that it shows what was typed.
std::string Quoted(std::string_view argument) {
    return "'" + EscapedBytes(argument) + "'";
}

const OptionRow* FindLong(std::string_view name) {
    for (const OptionRow& row : Rows) {
        if (LongName(row) == name)
            return &row;
    }
    return nullptr;
}

const OptionRow* FindShort(std::string_view name) {
    for (const OptionRow& row : Rows) {
        if (!ShortName(row).empty() && ShortName(row) == name)
            return &row;
    }
    return nullptr;
}

void CheckNumber(std::string_view typed, std::string_view value) {
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    const bool digitsOnly = value.find_first_not_of("0123456789") == std::string_view::npos;
    if (value.empty() || !digitsOnly || error != std::errc() ||
        end != value.data() + value.size() || number == 0)
        Usage(Quoted(typed) + " needs a whole number of at least 1, not " + Quoted(value));
}

// The value of the option that typed names, at arguments[i] after its name (from is where it
// starts there, or npos when it is the next argument); i moves past it.
void TakeValue(const OptionRow& row, std::string_view typed,
               const std::vector<std::string>& arguments, std::size_t& i, std::size_t from) {
    std::string_view value;
    if (from != std::string_view::npos) {
        value = std::string_view(arguments[i]).substr(from);
    } else {
        if (i + 1 == arguments.size())
            Usage("option " + Quoted(typed) + " needs " + row.Needs);
        value = arguments[++i];
    }
    if (row.Kind == ValueKind::Number)
        CheckNumber(typed, value);
}

// The length of the character at the start of text, so that an unknown short option made of a
// UTF-8 sequence is quoted whole.
std::size_t CharacterLength(std::string_view text) {
    std::size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

// Checks each option against the table before cxxopts parses them, so that every error names
// the option as it was typed, in the words of this program, and cxxopts then meets only
// arguments it takes.
void CheckArguments(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--")
            return;
        if (argument.size() < 2 || argument[0] != '-')
            continue;
        if (argument[1] == '-') {
            const std::size_t equals = argument.find('=');
            const std::string_view typed = argument.substr(0, equals);
            const OptionRow* row = FindLong(typed.substr(2));
            if (row == nullptr)
                Usage("unknown option " + Quoted(typed));
            if (row->Kind == ValueKind::None) {
                if (equals != std::string_view::npos)
                    Usage("option " + Quoted(typed) + " takes no value");
            } else {
                TakeValue(*row, typed, arguments, i,
                          equals == std::string_view::npos ? equals : equals + 1);
            }
            continue;
        }
        // A group of short options, "-rj4": a value-taking one takes the rest, or the next
        // argument.
        for (std::size_t at = 1; at < argument.size();) {
            const std::size_t length = CharacterLength(argument.substr(at));
            const std::string typed = "-" + std::string(argument.substr(at, length));
            const OptionRow* row = FindShort(argument.substr(at, length));
            if (row == nullptr) {
                if (argument.size() == 1 + length)
                    Usage("unknown option " + Quoted(typed));
                Usage("unknown option " + Quoted(typed) + " in " + Quoted(argument));
            }
            at += length;
            if (row->Kind != ValueKind::None) {
                TakeValue(*row, typed, arguments, i,
                          at == argument.size() ? std::string_view::npos : at);
                break;
            }
        }
    }
}

} // namespace

Options ParseOptions(const std::vector<std::string>& arguments) {
    Options options;
#if defined(_WIN32)
    // The help as Windows programs give it.
    for (const std::string& argument : arguments) {
        if (argument == "--")
            break;
        if (argument == "/?") {
            options.Help = true;
            return options;
        }
    }
#endif
    CheckArguments(arguments);

    std::vector<const char*> argv;
    argv.reserve(arguments.size() + 1);
    argv.push_back(ProgramName);
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    try {
        cxxopts::Options parser = MakeParser();
        const cxxopts::ParseResult parsed = parser.parse(int(argv.size()), argv.data());
        options.Help = parsed.count("help") != 0;
        options.Version = parsed.count("version") != 0;
        const char* format = nullptr;
        for (const auto& [name, value] :
             {std::pair{"table", OutputFormat::Table}, std::pair{"json", OutputFormat::Json},
              std::pair{"json-lines", OutputFormat::JsonLines}}) {
            if (parsed.count(name) == 0)
                continue;
            if (format != nullptr)
                Usage("--" + std::string(format) + " and --" + name + " cannot be given together");
            format = name;
            options.Format = value;
        }
        options.Demangle = parsed.count("demangle") != 0;
        options.Recursive = parsed.count("recursive") != 0;
        options.Diff = parsed.count("diff") != 0;
        if (parsed.count("ignore") != 0)
            options.Ignore = parsed["ignore"].as<std::vector<std::string>>();
        if (parsed.count("find") != 0)
            options.Find = parsed["find"].as<std::vector<std::string>>();
        if (parsed.count("jobs") != 0)
            options.Jobs = parsed["jobs"].as<std::size_t>();
        options.Resolve = parsed.count("resolve") != 0;
        if (parsed.count("system-folder") != 0)
            options.SystemFolder = parsed["system-folder"].as<std::string>();
        // Every argument that is no option, in order: cxxopts keeps them apart when no
        // positional option is declared, also those after "--".
        options.Paths = parsed.unmatched();
    } catch (const cxxopts::exceptions::exception& error) {
        Usage(error.what());
    }
    if (options.Help || options.Version)
        return options;
    if (options.Diff && options.Paths.size() != 2)
        Usage("--diff needs two files");
    if (options.Paths.empty())
        Usage("no FILE or FOLDER given");
    if (options.Resolve && options.Format == OutputFormat::Names)
        Usage("--resolve needs --table or --json");
    if (options.SystemFolder && !options.Resolve)
        Usage("--system-folder needs --resolve");
    if (!options.Ignore.empty() && !options.Diff)
        Usage("--ignore needs --diff");
    // --diff compares export tables; it neither lists nor searches them.
    if (options.Diff &&
        (options.Format == OutputFormat::Table || options.Format == OutputFormat::JsonLines ||
         options.Demangle || !options.Find.empty() || options.Recursive || options.Resolve))
        Usage("--diff takes only --json and --ignore");
    std::size_t standardInputs = 0;
    for (const std::string& path : options.Paths)
        standardInputs += path == StandardInputArgument ? 1u : 0u;
    if (standardInputs > 1)
        Usage("standard input (-) can be read once only");
    return options;
}

std::string HelpText() {
    std::string text = MakeParser().help();
    text += "\nExamples:\n"
            "  orvane-exports --table some.dll          the export table of one image\n"
            "  orvane-exports -r --find CreateFile DIR  which images under DIR export a name\n"
            "                                           that holds CreateFile\n"
            "  curl -sL URL | orvane-exports --json -   an image from a pipe, as JSON\n"
            "\nWith several files, or a folder, each name line starts with its file's path,\n"
            "and --table writes one table whose first column is file; --find always names\n"
            "the file.\n"
            "\n--table writes a header and one row per export in ordinal order, tab-separated:\n"
            "ordinal, hint, name, address (0x and eight hexadecimal digits), forwarder and\n"
            "demangled; --resolve adds a last column, resolved.\n"
            "\n--json writes an array of one object per file, and --json-lines one object a\n"
            "line: path, machine, kind, dll_name, timestamp, ordinal_base, counts (named,\n"
            "ordinal_only, forwarded) and exports, each with ordinal, hint, name, address,\n"
            "forwarder and demangled (and resolved with --resolve); null where there is none.\n"
            "A file that could not be read whole has one more member, error.\n"
            "\n--find matches the demangled form of C++ names too, whether or not --demangle\n"
            "is given, and folds case as the window's Find does.\n"
            "\nIn names and paths, a character that could act on a terminal or hide itself is\n"
            "written visibly: \\t, \\n, \\r, \\xHH for the other control characters and for\n"
            "a byte that is no UTF-8, \\u{HHHH} for C1 controls and invisible format\n"
            "characters, \\\\ for a backslash, and in the table \\x22 for a double quote.\n"
            "\n--resolve looks for a forwarder's module in the folder of the image that\n"
            "forwards, then in the system folder (for a 32-bit image its SysWOW64, where\n"
            "there is one), and maps api-* and ext-* API sets through apisetschema.dll there.\n"
            "\nExit status: 0 when every file was read (and, with --find, an export matched),\n"
            "1 when every file was read and --find matched nothing, 2 when a file could not\n"
            "be read or is damaged, the output could not be written, or the command line is\n"
            "not understood. --diff: 2 on an error, else 1 when exports were added plus 4\n"
            "when anything that users of OLD rely on changed, 0 when nothing differs.\n";
    return text;
}

} // namespace orvane::cli
