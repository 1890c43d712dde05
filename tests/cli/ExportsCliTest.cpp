// orvane-exports as a user runs it, over the files of CliFiles.h: what it prints on standard
// output and standard error, and its exit status, for each kind of file and command line.
#include "tests/cli/CliFiles.h"
#include "tests/cli/ExportsRun.h"
#include "tests/support/NamedRow.h"

#include <gtest/gtest.h>

#include <csignal>
#include <initializer_list>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

struct CliCase : NamedRow {
    std::vector<std::string> Arguments;
    int Status = 0;
    std::string Output;
    std::string Errors;
    RunSetup Setup = {}; // standard input and where the output goes
};

// One line per name, each after "path: " when a path is given.
std::string Lines(std::initializer_list<std::string> names, const std::string& path = "") {
    std::string text;
    for (const std::string& name : names)
        text += (path.empty() ? "" : path + ": ") + name + "\n";
    return text;
}

// several.dll's names in name table order, as lld-link sorts them.
std::string Several(const std::string& path = "") {
    return Lines({"?Size@Widget@@QEBAHH@Z", "Alpha", "Beta2", "Tick", "Zero", "_ZN6Widget4SizeEi",
                  "_under", "mixedCase", "zeta"},
                 path);
}

std::string Small32(const std::string& path = "") {
    return Lines({"One", "Two"}, path);
}

constexpr char MsvcDemangled[] = "public: int __cdecl Widget::Size(int) const";
constexpr char ItaniumDemangled[] = "Widget::Size(int)";
constexpr char DamagedError[] =
    "The export data is damaged: export name 2 of 2 lies outside the file.";
constexpr char Hint[] = "Try 'orvane-exports --help' for more information.\n";

std::string Usage(const std::string& description) {
    return "orvane-exports: " + description + "\n" + Hint;
}

std::vector<CliCase> Cases() {
    return {
        {{"plain_listing_in_name_table_order"}, {"several.dll"}, 0, Several(), ""},
        {{"plain_listing_of_an_x86_dll"}, {"small32.dll"}, 0, Small32(), ""},
        {{"several_files_prefix_each_name_with_its_path"},
         {"several.dll", "small32.dll"},
         0,
         Several("several.dll") + Small32("small32.dll"),
         ""},
        {{"one_job_prints_the_same"},
         {"-j", "1", "several.dll", "small32.dll"},
         0,
         Several("several.dll") + Small32("small32.dll"),
         ""},
        {{"control_characters_and_backslash_are_escaped"},
         {"odd.dll"},
         0,
         Lines({"Tab\\there", "Line\\nfeed", "Carriage\\rreturn", "Back\\\\slash", "Quote\"d",
                "Control\\x01", "Caf\xC3\xA9", "Stray\\xE9"}),
         ""},
        {{"demangle_shows_cpp_names_demangled"},
         {"--demangle", "several.dll"},
         0,
         Lines({MsvcDemangled, "Alpha", "Beta2", "Tick", "Zero", ItaniumDemangled, "_under",
                "mixedCase", "zeta"}),
         ""},
        {{"find_ignores_case_and_names_the_file"},
         {"--find", "tICK", "several.dll"},
         0,
         Lines({"Tick"}, "several.dll"),
         ""},
        {{"find_matches_the_demangled_name_too"},
         {"--find", "widget::SIZE", "several.dll"},
         0,
         Lines({"?Size@Widget@@QEBAHH@Z", "_ZN6Widget4SizeEi"}, "several.dll"),
         ""},
        {{"find_with_demangle_shows_the_demangled_names"},
         {"--find", "size", "--demangle", "several.dll"},
         0,
         Lines({MsvcDemangled, ItaniumDemangled}, "several.dll"),
         ""},
        {{"find_folds_case_beyond_ascii"},
         {"--find", "CAF\xC3\x89", "odd.dll"},
         0,
         Lines({"Caf\xC3\xA9"}, "odd.dll"),
         ""},
        // The Kelvin sign folds to k: an ASCII name is compared as the window's Find does.
        {{"find_folds_the_kelvin_sign_to_k"},
         {"--find", "TIC\xE2\x84\xAA", "several.dll"},
         0,
         Lines({"Tick"}, "several.dll"),
         ""},
        {{"find_that_matches_nothing_exits_1"},
         {"--find", "NoSuchExport", "several.dll", "clean"},
         1,
         "",
         ""},
        {{"folder_finds_images_by_content_and_reports_damage"},
         {"--find", "alpha", "folder"},
         2,
         Lines({"Alpha"}, "folder/b-image.txt") + Lines({"Alpha"}, "folder/d-damaged.bin"),
         std::string("folder/d-damaged.bin: ") + DamagedError + "\n"},
        {{"recursive_folder_search_goes_into_folders"},
         {"-r", "--find", "alpha", "folder"},
         2,
         Lines({"Alpha"}, "folder/b-image.txt") + Lines({"Alpha"}, "folder/d-damaged.bin") +
             Lines({"Alpha"}, "folder/sub/e-nested.png"),
         std::string("folder/d-damaged.bin: ") + DamagedError + "\n"},
        // A path is escaped as the names are, so that one line is still one name.
        {{"paths_of_a_folder_are_escaped"},
         {"--find", "one", "strange"},
         0,
         Lines({"One"}, "strange/a\\nb.dll") + Lines({"One"}, "strange/back\\\\slash.dll") +
             Lines({"One"}, "strange/esc\\x1B[31m\\xE9.dll") +
             Lines({"One"}, "strange/quote\"d.dll"),
         ""},
        {{"paths_given_are_escaped"},
         {"strange/a\nb.dll", "strange/back\\slash.dll"},
         0,
         Small32("strange/a\\nb.dll") + Small32("strange/back\\\\slash.dll"),
         ""},
        {{"folder_skips_files_that_are_no_images"}, {"clean"}, 0, Small32("clean/y.dat"), ""},
        {{"damaged_image_lists_the_names_before_the_damage"},
         {"damaged.dll"},
         2,
         Lines({"Alpha"}),
         std::string("damaged.dll: ") + DamagedError + "\n"},
        {{"named_file_that_is_no_image_is_an_error"},
         {"notes.txt"},
         2,
         "",
         "notes.txt: The file is not a PE image: it does not start with \"MZ\".\n"},
        {{"missing_file_gives_the_systems_reason"},
         {"missing.dll"},
         2,
         "",
         "missing.dll: The file could not be opened: No such file or directory.\n"},
        {{"error_line_escapes_the_path"},
         {"missing\nfile.dll"},
         2,
         "",
         "missing\\nfile.dll: The file could not be opened: No such file or directory.\n"},
        {{"the_other_files_are_still_done"},
         {"missing.dll", "small32.dll", "notes.txt", "damaged.dll"},
         2,
         Small32("small32.dll") + Lines({"Alpha"}, "damaged.dll"),
         "missing.dll: The file could not be opened: No such file or directory.\n"
         "notes.txt: The file is not a PE image: it does not start with \"MZ\".\n"
         "damaged.dll: " +
             std::string(DamagedError) + "\n"},
        {{"double_dash_ends_the_options"},
         {"--", "--table"},
         2,
         "",
         "--table: The file could not be opened: No such file or directory.\n"},
        {{"version"}, {"--version"}, 0, "orvane-exports " ORVANE_VERSION "\n", ""},
        {{"standard_input_is_read_as_an_image"}, {"-"}, 0, Several(), "", {"several.dll"}},
        {{"standard_input_is_named_so"},
         {"--find", "tick", "-"},
         0,
         Lines({"Tick"}, "standard input"),
         "",
         {"several.dll"}},
        {{"standard_input_among_files"},
         {"small32.dll", "-"},
         0,
         Small32("small32.dll") + Small32("standard input"),
         "",
         {"small32.dll"}},
        {{"standard_input_that_is_no_image"},
         {"-"},
         2,
         "",
         "standard input: The file is not a PE image: it does not start with \"MZ\".\n"},
        {{"named_pipe_is_refused"},
         {"fifo"},
         2,
         "",
         "fifo: The file could not be opened: it is not a regular file.\n"},
        {{"output_to_a_full_device"},
         {"several.dll"},
         2,
         "",
         "orvane-exports: The output could not be written.\n",
         {"/dev/null", OutputTo::FullDevice}},
        {{"json_to_a_full_device"},
         {"--json", "several.dll", "small32.dll"},
         2,
         "",
         "orvane-exports: The output could not be written.\n",
         {"/dev/null", OutputTo::FullDevice}},
        // A closed pipe ends the program by SIGPIPE (141 as a shell says), in silence.
        {{"output_to_a_closed_pipe"},
         {"--table", "several.dll", "small32.dll"},
         128 + SIGPIPE,
         "",
         "",
         {"/dev/null", OutputTo::ClosedPipe}},
        {{"output_to_a_closed_pipe_with_sigpipe_ignored"},
         {"--table", "several.dll", "small32.dll"},
         2,
         "",
         "",
         {"/dev/null", OutputTo::ClosedPipe, true}},
        {{"folder_of_folders_says_so"},
         {"only-folders"},
         0,
         "",
         "only-folders: no PE image directly inside; it holds 2 folders (-r searches them)\n"},
        {{"folder_of_one_folder_says_so"},
         {"one-folder", "small32.dll"},
         0,
         Small32("small32.dll"),
         "one-folder: no PE image directly inside; it holds 1 folder (-r searches it)\n"},
        {{"recursive_search_finds_what_the_note_points_to"},
         {"-r", "one-folder"},
         0,
         Small32("one-folder/inner/x.dll"),
         ""},
        {{"folder_of_texts_says_so"},
         {"--find", "one", "texts"},
         1,
         "",
         "texts: no PE image inside\n"},
        {{"unknown_option_is_a_usage_error"},
         {"--bogus", "several.dll"},
         2,
         "",
         Usage("unknown option '--bogus'")},
        {{"no_file_is_a_usage_error"}, {}, 2, "", Usage("no FILE or FOLDER given")},
        {{"find_without_text_is_a_usage_error"},
         {"several.dll", "--find"},
         2,
         "",
         Usage("option '--find' needs a text")},
        {{"table_and_json_together_are_a_usage_error"},
         {"--table", "--json", "several.dll"},
         2,
         "",
         Usage("--table and --json cannot be given together")},
        {{"no_jobs_is_a_usage_error"},
         {"-j", "0", "several.dll"},
         2,
         "",
         Usage("'-j' needs a whole number of at least 1, not '0'")},
        {{"jobs_that_is_no_number"},
         {"-j", "abc", "several.dll"},
         2,
         "",
         Usage("'-j' needs a whole number of at least 1, not 'abc'")},
        {{"jobs_quoted_as_typed"},
         {"--jobs=4x", "several.dll"},
         2,
         "",
         Usage("'--jobs' needs a whole number of at least 1, not '4x'")},
        {{"jobs_in_a_group_of_short_options"}, {"-rj1", "small32.dll"}, 0, Small32(), ""},
        {{"unknown_short_option"}, {"-x", "several.dll"}, 2, "", Usage("unknown option '-x'")},
        {{"unknown_short_option_in_a_group"},
         {"-rx", "several.dll"},
         2,
         "",
         Usage("unknown option '-x' in '-rx'")},
        {{"jobs_at_the_end_without_a_value"},
         {"several.dll", "-rj"},
         2,
         "",
         Usage("option '-j' needs a number")},
        {{"flag_with_a_value"},
         {"--table=yes", "several.dll"},
         2,
         "",
         Usage("option '--table' takes no value")},
        {{"json_lines_and_json_together"},
         {"--json", "--json-lines", "several.dll"},
         2,
         "",
         Usage("--json and --json-lines cannot be given together")},
        {{"diff_needs_two_files"},
         {"--diff", "several.dll"},
         2,
         "",
         Usage("--diff needs two files")},
        {{"standard_input_once_only"},
         {"-", "several.dll", "-"},
         2,
         "",
         Usage("standard input (-) can be read once only")},
        {{"find_given_twice_matches_either"},
         {"--find", "tick", "--find", "ZETA", "several.dll"},
         0,
         Lines({"Tick", "zeta"}, "several.dll"),
         ""},
        // A comma is part of the text, as in map<int, int>: not two texts "tick" and "zeta".
        {{"find_text_with_a_comma_is_one_text"}, {"--find", "tick,zeta", "several.dll"}, 1, "", ""},
        {{"resolve_without_table_or_json_is_a_usage_error"},
         {"--resolve", "several.dll"},
         2,
         "",
         Usage("--resolve needs --table or --json")},
        {{"system_folder_without_resolve_is_a_usage_error"},
         {"--table", "--system-folder", "folder", "several.dll"},
         2,
         "",
         Usage("--system-folder needs --resolve")},
    };
}

class ExportsCli : public ::testing::TestWithParam<CliCase> {};

TEST_P(ExportsCli, PrintsAndExitsAsExpected) {
    const CliCase& row = GetParam();
    const ExportsResult result = RunExportsWith(row.Setup, row.Arguments, CliFilesFolder());
    EXPECT_EQ(result.Output, row.Output);
    EXPECT_EQ(result.Errors, row.Errors);
    EXPECT_EQ(result.Status, row.Status);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, ExportsCli, ::testing::ValuesIn(Cases()), RowName);

TEST(ExportsCliHelp, DescribesEveryOptionTheOutputsAndTheExitStatus) {
    const ExportsResult result = RunExports({"--help"});
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Errors, "");
    for (const char* text :
         {"Usage:", "FILE|FOLDER|-...", "--table", "--json", "--json-lines", "--demangle",
          "--find TEXT", "-r, --recursive", "-j, --jobs N", "--resolve", "--system-folder DIR",
          "--version", "Examples:", "ordinal, hint, name, address", "forwarder and\ndemangled",
          "ordinal_only", "--find matches the demangled form", "Exit status"})
        EXPECT_NE(result.Output.find(text), std::string::npos) << text << "\n" << result.Output;
}

} // namespace
} // namespace orvane::testing
