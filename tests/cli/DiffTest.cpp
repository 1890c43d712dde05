// orvane-exports --diff over pairs of versions: DLLs linked while the test runs, images from
// the PE writer where a linker will not make them (a name exported twice, names to escape,
// damage), documents written by --json of them, and files it must refuse.
#include "tests/cli/ExportsRun.h"
#include "tests/fixtures/LinkedDll.h"
#include "tests/fixtures/PeWriter.h"
#include "tests/fixtures/ScratchDir.h"
#include "tests/fixtures/WriteFile.h"
#include "tests/support/NamedRow.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

namespace fs = std::filesystem;

// One version: makes its file in a folder under a stem ("old", "new") and returns its name.
using Version = std::function<std::string(const fs::path& folder, const std::string& stem)>;

// A DLL linked from module definition lines; each export that is no forwarder gets a function.
Version Linked(std::vector<std::string> exports, DllMachine machine = DllMachine::X64) {
    return [=](const fs::path& folder, const std::string& stem) {
        DllRecipe recipe;
        recipe.Name = stem;
        recipe.Machine = machine;
        recipe.Exports = exports;
        std::set<std::string> functions;
        for (const std::string& line : exports) {
            const std::string name = line.substr(0, line.find_first_of(" ="));
            if (line.find('=') == std::string::npos)
                functions.insert(name);
        }
        for (const std::string& function : functions)
            recipe.Source += "int " + function + "(void) { return 1; }\n";
        LinkDll(recipe, folder);
        return stem + ".dll";
    };
}

Version Written(PeRecipe recipe) {
    return [=](const fs::path& folder, const std::string& stem) {
        WriteFile(folder / (stem + ".dll"), WritePe(recipe).Bytes);
        return stem + ".dll";
    };
}

Version Damaged() {
    return [](const fs::path& folder, const std::string& stem) {
        PeImage image = WritePe(NamedExports({"Alpha", "Beta"}));
        image.SetNameRva(1, image.RvaBeyondImage());
        WriteFile(folder / (stem + ".dll"), image.Bytes);
        return stem + ".dll";
    };
}

Version Text(std::string content, std::string extension = ".json") {
    return [=](const fs::path& folder, const std::string& stem) {
        WriteFile(folder / (stem + extension), content);
        return stem + extension;
    };
}

// What --json writes of the versions, made in a folder of their own: an array of one object
// for one version. With object, that one object alone, as jq takes it out.
Version JsonOf(std::vector<Version> versions, bool object = false) {
    return [=](const fs::path& folder, const std::string& stem) {
        const fs::path sources = folder / (stem + "-sources");
        fs::create_directories(sources);
        std::vector<std::string> arguments = {"--json"};
        for (std::size_t i = 0; i < versions.size(); ++i)
            arguments.push_back(versions[i](sources, stem + std::to_string(i)));
        const ExportsResult written = RunExports(arguments, sources);
        const std::string name = stem + ".json";
        WriteFile(folder / name, written.Output);
        if (object) {
            const ExportsResult one = RunProgram({ORVANE_JQ, ".[0]", name}, folder);
            WriteFile(folder / name, one.Output);
        }
        return name;
    };
}

// Which version, if either, is given as "-" and read from standard input.
enum class Piped { Neither, Old, New };

struct DiffCase : NamedRow {
    Version Old;
    Version New;
    std::vector<std::string> Options;
    std::string Output;
    int Status = 0;
    std::string Errors;
    Piped FromStandardInput = Piped::Neither;
};

// Exports in address table order: their ordinals are 1, 2, ...
PeRecipe Exports(std::vector<PeExport> exports) {
    PeRecipe recipe;
    recipe.Exports = std::move(exports);
    return recipe;
}

PeExport Named(std::string name, std::optional<std::string> forwarder = std::nullopt) {
    return {std::move(name), std::move(forwarder), false};
}

PeExport Unnamed(std::optional<std::string> forwarder = std::nullopt) {
    return {std::nullopt, std::move(forwarder), false};
}

PeExport Gap() {
    return {std::nullopt, std::nullopt, true};
}

constexpr char DamagedError[] =
    "The export data is damaged: export name 2 of 2 lies outside the file.";

std::vector<DiffCase> Cases() {
    const std::vector<std::string> linked = {"Alpha @1", "Beta @2", "Fwd=kernel32.A",
                                             "Hidden @7 NONAME"};
    PeRecipe several =
        Exports({Named("Alpha"), Named("Beta"), Named("Fwd", "kernel32.A"), Unnamed()});
    several.Machine = MachineAmd64;
    several.Pe32Plus = true;
    const PeRecipe later = Exports({Gap(), Named("Alpha"), Named("Fwd", "kernel32.B"),
                                    Named("Gamma"), Named("Beta", "kernel32.Sleep")});
    return {
        {{"the_same_exports_print_nothing"},
         Linked({"Alpha", "Beta"}),
         Linked({"Alpha", "Beta"}),
         {},
         "",
         0,
         ""},
        {{"a_removed_export_breaks_callers"},
         Linked({"Alpha", "Beta"}),
         Linked({"Alpha"}),
         {},
         "- Beta\n",
         4,
         ""},
        {{"an_added_export_is_status_1"},
         Linked({"Alpha"}),
         Linked({"Alpha", "Gamma"}),
         {},
         "+ Gamma\n",
         1,
         ""},
        {{"added_and_removed_add_up"},
         Linked({"Alpha", "Beta"}),
         Linked({"Alpha", "Gamma"}),
         {},
         "- Beta\n+ Gamma\n",
         5,
         ""},
        {{"renumbered_exports"},
         Linked({"Alpha @1", "Beta @2"}),
         Linked({"Alpha @2", "Beta @1"}),
         {},
         "~ Alpha: ordinal 1 -> 2\n~ Beta: ordinal 2 -> 1\n",
         4,
         ""},
        {{"forwarders_changed_added_and_dropped"},
         Written(Exports(
             {Named("A", "kernel32.GetTickCount"), Named("B"), Named("C", "ntdll.RtlZeroMemory")})),
         Written(Exports(
             {Named("A", "kernel32.GetTickCount64"), Named("B", "kernel32.Sleep"), Named("C")})),
         {},
         "~ A: forwarded to kernel32.GetTickCount -> kernel32.GetTickCount64\n"
         "~ B: now forwarded to kernel32.Sleep\n"
         "~ C: no longer forwarded\n",
         4,
         ""},
        {{"an_ordinal_change_comes_before_a_forwarder_change"},
         Written(Exports({Named("A", "kernel32.X")})),
         Written(Exports({Gap(), Named("A", "kernel32.Y")})),
         {},
         "~ A: ordinal 1 -> 2\n~ A: forwarded to kernel32.X -> kernel32.Y\n",
         4,
         ""},
        {{"a_changed_machine_breaks_callers"},
         Linked({"Alpha"}, DllMachine::I386),
         Linked({"Alpha"}),
         {},
         "~ machine: x86 -> x64\n",
         4,
         ""},
        // The machine, then names by their bytes (upper case before '_' before lower case),
        // then exports without a name.
        {{"lines_in_order_machine_names_ordinals"},
         Linked({"zeta", "Alpha", "_under", "Hidden @7 NONAME"}),
         Linked({"Keep"}, DllMachine::I386),
         {},
         "~ machine: x64 -> x86\n- Alpha\n+ Keep\n- _under\n- zeta\n- #7\n",
         5,
         ""},
        {{"exports_without_a_name_match_by_ordinal"},
         Written(Exports({Named("Alpha"), Unnamed(), Unnamed("kernel32.A")})),
         Written(Exports({Named("Alpha"), Gap(), Unnamed("kernel32.B"), Unnamed()})),
         {},
         "- #2\n~ #3: forwarded to kernel32.A -> kernel32.B\n+ #4\n",
         5,
         ""},
        // Twice at ordinals 1 and 2, then at 1, 3 and 4: paired in ordinal order.
        {{"a_name_exported_twice_pairs_in_ordinal_order"},
         Written(Exports({Named("Twice"), Named("Twice"), Named("Other")})),
         Written(Exports({Named("Twice"), Named("Other"), Named("Twice"), Named("Twice")})),
         {},
         "~ Other: ordinal 3 -> 2\n~ Twice: ordinal 2 -> 3\n+ Twice\n",
         5,
         ""},
        {{"ignored_names_leave_the_report_and_the_status"},
         Linked({"Alpha", "Internal_One"}),
         Linked({"Alpha", "Debug_New"}),
         {"--ignore", "Internal_*", "--ignore", "Debug_[A-Z]ew"},
         "",
         0,
         ""},
        {{"an_ignore_glob_matches_the_whole_name"},
         Linked({"Alpha", "Internal_One"}),
         Linked({"Alpha", "Debug_New"}),
         {"--ignore", "Internal", "--ignore", "ebug_*"},
         "+ Debug_New\n- Internal_One\n",
         5,
         ""},
        {{"an_ignore_glob_is_one_text_commas_included"},
         Written(NamedExports({"Keep", "?get@?$map@HH@@QEAAHH@Z", "map<int, int>"})),
         Written(NamedExports({"Keep"})),
         {"--ignore", "map<int, int>", "--ignore", "\\?get@*,*"},
         "- ?get@?$map@HH@@QEAAHH@Z\n",
         4,
         ""},
        // Sorted by unsigned bytes: "Caf\xC3\xA9" < "Evil..." < "Stray\xE9".
        {{"names_are_escaped_as_the_listing_escapes_them"},
         Written(NamedExports({"Keep"})),
         Written(Exports(
             {Named("Keep"), Named("Stray\xE9"), Named("Evil\x1B]0;x\x07"), Named("Caf\xC3\xA9")})),
         {},
         "+ Caf\xC3\xA9\n+ Evil\\x1B]0;x\\x07\n+ Stray\\xE9\n",
         1,
         ""},
        {{"forwarders_are_escaped_too"},
         Written(Exports({Named("Fwd", "kernel32.A")})),
         Written(Exports({Named("Fwd", "kernel32.\xE2\x80\xAEgnp\n")})),
         {},
         "~ Fwd: forwarded to kernel32.A -> kernel32.\\u{202E}gnp\\n\n",
         4,
         ""},
        {{"json_form"},
         Written(several),
         Written(later),
         {"--json"},
         "{\"old\": \"old.dll\", \"new\": \"new.dll\",\n"
         " \"added\": [\"Gamma\"],\n"
         " \"removed\": [\"#4\"],\n"
         " \"changed\": [\n"
         "  {\"name\": null, \"field\": \"machine\", \"old\": \"x64\", \"new\": \"x86\"},\n"
         "  {\"name\": \"Alpha\", \"field\": \"ordinal\", \"old\": 1, \"new\": 2},\n"
         "  {\"name\": \"Beta\", \"field\": \"ordinal\", \"old\": 2, \"new\": 5},\n"
         "  {\"name\": \"Beta\", \"field\": \"forwarder\", \"old\": null, \"new\": "
         "\"kernel32.Sleep\"},\n"
         "  {\"name\": \"Fwd\", \"field\": \"forwarder\", \"old\": \"kernel32.A\", \"new\": "
         "\"kernel32.B\"}]}\n",
         5,
         ""},
        // Written as --json writes the names: a byte that is no UTF-8 as its Windows-1252
        // character.
        {{"json_form_names_standard_input_so"},
         Written(several),
         Written(NamedExports({"Alpha", "Beta"})),
         {"--json"},
         "{\"old\": \"old.dll\", \"new\": \"standard input\",\n"
         " \"added\": [],\n"
         " \"removed\": [\"Fwd\", \"#4\"],\n"
         " \"changed\": [\n"
         "  {\"name\": null, \"field\": \"machine\", \"old\": \"x64\", \"new\": \"x86\"}]}\n",
         4,
         "",
         Piped::New},
        {{"json_form_of_names_beyond_ascii"},
         Written(NamedExports({"Keep"})),
         Written(NamedExports({"Keep", "Stray\xE9", "Caf\xC3\xA9"})),
         {"--json"},
         "{\"old\": \"old.dll\", \"new\": \"new.dll\",\n"
         " \"added\": [\"Caf\xC3\xA9\", \"Stray\xC3\xA9\"],\n"
         " \"removed\": [],\n"
         " \"changed\": []}\n",
         1,
         ""},
        {{"json_form_without_differences"},
         Linked({"Alpha"}),
         Linked({"Alpha"}),
         {"--json"},
         "{\"old\": \"old.dll\", \"new\": \"new.dll\",\n"
         " \"added\": [],\n"
         " \"removed\": [],\n"
         " \"changed\": []}\n",
         0,
         ""},
        {{"a_baseline_matches_the_image_it_was_written_from"},
         JsonOf({Linked(linked)}),
         Linked(linked),
         {},
         "",
         0,
         ""},
        {{"a_baseline_of_one_object_compares_as_the_image"},
         JsonOf({Written(several)}, true),
         Written(later),
         {},
         "~ machine: x64 -> x86\n~ Alpha: ordinal 1 -> 2\n~ Beta: ordinal 2 -> 5\n"
         "~ Beta: now forwarded to kernel32.Sleep\n~ Fwd: forwarded to kernel32.A -> kernel32.B\n"
         "+ Gamma\n- #4\n",
         5,
         ""},
        // The document holds the names decoded; the image's are compared as it would.
        {{"a_baseline_of_names_that_are_no_ascii"},
         JsonOf({Written(NamedExports({"Stray\xE9", "Caf\xC3\xA9", "Tab\there"}))}),
         Written(NamedExports({"Stray\xE9", "Caf\xC3\xA9", "Tab\there"})),
         {},
         "",
         0,
         ""},
        {{"an_image_against_a_newer_baseline"},
         Linked({"Alpha"}),
         JsonOf({Linked({"Alpha", "Beta"})}),
         {},
         "+ Beta\n",
         1,
         ""},
        {{"a_baseline_from_standard_input"},
         JsonOf({Linked(linked)}),
         Linked({"Alpha @1", "Beta @3", "Fwd=kernel32.A", "Hidden @7 NONAME"}),
         {},
         "~ Beta: ordinal 2 -> 3\n",
         4,
         "",
         Piped::Old},
        {{"standard_input_that_is_neither_is_refused"},
         Linked({"Alpha"}),
         Text("These are notes.\n", ".txt"),
         {},
         "",
         2,
         "standard input: The file is not a PE image: it does not start with \"MZ\". Nor is it "
         "a document written by --json.\n",
         Piped::New},
        // Not repeated: a value nested this deep once overflowed the stack as it was written out.
        {{"an_error_that_is_no_text_is_refused"},
         Text("{\"error\": " + std::string(1000000, '[') + std::string(1000000, ']') +
              ", \"machine\": \"x64\", \"exports\": []}"),
         Linked({"Alpha"}),
         {},
         "",
         2,
         "old.json: The document records an error, so its exports are not all there.\n"},
        {{"a_document_of_two_files_is_refused"},
         JsonOf({Linked({"Alpha"}), Linked({"Beta"})}),
         Linked({"Alpha"}),
         {},
         "",
         2,
         "old.json: The document holds 2 files' objects; --diff compares one file's: write it "
         "with --json of that file alone.\n"},
        {{"a_document_that_records_an_error_is_refused"},
         Linked({"Alpha"}),
         JsonOf({Damaged()}),
         {},
         "",
         2,
         std::string("new.json: The document records an error, so its exports are not all "
                     "there: ") +
             DamagedError + "\n"},
        {{"a_damaged_image_is_refused"},
         Damaged(),
         Linked({"Alpha"}),
         {},
         "",
         2,
         std::string("old.dll: ") + DamagedError + "\n"},
        {{"a_file_that_is_neither_is_refused"},
         Text("These are notes.\n", ".txt"),
         Linked({"Alpha"}),
         {},
         "",
         2,
         "old.txt: The file is not a PE image: it does not start with \"MZ\". Nor is it a "
         "document written by --json.\n"},
        {{"json_that_is_not_ours_is_refused"},
         Text("{\"path\": \"a.dll\", \"exports\": []}"),
         Text("[{\"machine\": \"x64\", \"exports\": [{\"ordinal\": -1}]}]"),
         {},
         "",
         2,
         "old.json: The document is not one written by --json: it has no \"machine\" text.\n"
         "new.json: The document is not one written by --json: an export has no whole "
         "\"ordinal\".\n"},
        {{"broken_json_is_refused"},
         Text("[{\"machine\": "),
         Linked({"Alpha"}),
         {},
         "",
         2,
         "old.json: The JSON document could not be read: parse error at line 1, column 14: "
         "syntax error while parsing value - unexpected end of input; expected '[', '{', or a "
         "literal\n"},
    };
}

class ExportsDiff : public ::testing::TestWithParam<DiffCase> {};

TEST_P(ExportsDiff, ReportsTheDifferencesAndTheirStatus) {
    const DiffCase& row = GetParam();
    const ScratchDir scratch;
    const std::string oldFile = row.Old(scratch.Path(), "old");
    const std::string newFile = row.New(scratch.Path(), "new");
    RunSetup setup;
    if (row.FromStandardInput != Piped::Neither)
        setup.Input = row.FromStandardInput == Piped::Old ? oldFile : newFile;
    std::vector<std::string> arguments = row.Options;
    arguments.insert(arguments.end(),
                     {"--diff", row.FromStandardInput == Piped::Old ? "-" : oldFile,
                      row.FromStandardInput == Piped::New ? "-" : newFile});
    const ExportsResult result = RunExportsWith(setup, arguments, scratch.Path());
    EXPECT_EQ(result.Output, row.Output);
    EXPECT_EQ(result.Errors, row.Errors);
    EXPECT_EQ(result.Status, row.Status);
}

INSTANTIATE_TEST_SUITE_P(VersionPairs, ExportsDiff, ::testing::ValuesIn(Cases()), RowName);

TEST(ExportsDiffInputs, MissingFilesAreEachNamed) {
    const ScratchDir scratch;
    const ExportsResult result = RunExports({"--diff", "gone.dll", "lost.dll"}, scratch.Path());
    EXPECT_EQ(result.Output, "");
    EXPECT_EQ(result.Errors,
              "gone.dll: The file could not be opened: No such file or directory.\n"
              "lost.dll: The file could not be opened: No such file or directory.\n");
    EXPECT_EQ(result.Status, 2);
}

TEST(ExportsDiffInputs, CommandLinesItDoesNotTake) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--diff", "a.dll"}, "--diff needs two files"},
        {{"--diff", "a.dll", "b.dll", "c.dll"}, "--diff needs two files"},
        {{"--ignore", "A*", "a.dll"}, "--ignore needs --diff"},
        {{"--diff", "--table", "a.dll", "b.dll"}, "--diff takes only --json and --ignore"},
        {{"--diff", "--find", "x", "a.dll", "b.dll"}, "--diff takes only --json and --ignore"},
        {{"--diff", "-", "-"}, "standard input (-) can be read once only"},
    };
    for (const auto& [arguments, error] : cases) {
        const ExportsResult result = RunExports(arguments);
        EXPECT_EQ(result.Output, "");
        EXPECT_EQ(result.Errors.substr(0, result.Errors.find('\n')), "orvane-exports: " + error);
        EXPECT_EQ(result.Status, 2);
    }
}

} // namespace
} // namespace orvane::testing
