// --table beside objdump's reading of the same DLLs, and --json parsed back by Python (and
// checked by jq) beside the export table reader's own answer.
#include "common/AnsiCodePage.h"
#include "common/Utf8.h"
#include "demangle/Demangle.h"
#include "enumeration/ExportTableReader.h"
#include "enumeration/PeHeaders.h"
#include "tests/cli/CliFiles.h"
#include "tests/cli/ExportsRun.h"
#include "tests/fixtures/ObjdumpExportTable.h"
#include "tests/fixtures/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The first five columns of a row: what objdump also shows.
std::string FirstFiveColumns(const std::string& row) {
    std::size_t from = 0;
    for (int tab = 0; tab < 5; ++tab) {
        const std::size_t at = row.find('\t', from);
        if (at == std::string::npos)
            return row;
        if (tab == 4)
            return row.substr(0, at);
        from = at + 1;
    }
    return row;
}

std::string ObjdumpRow(const ObjdumpExport& entry) {
    char address[16] = "";
    if (!entry.Forwarder)
        std::snprintf(address, sizeof address, "0x%08X", entry.Rva);
    return std::to_string(entry.Ordinal) + "\t" +
           (entry.Hint ? std::to_string(*entry.Hint) : std::string()) + "\t" + entry.Name + "\t" +
           address + "\t" + entry.Forwarder.value_or("");
}

class TableAgainstObjdump : public ::testing::TestWithParam<const char*> {};

TEST_P(TableAgainstObjdump, ListsEveryExportAsObjdumpReadsIt) {
    const std::filesystem::path image = CliFilesFolder() / GetParam();
    const ObjdumpExportTable objdump = ReadObjdumpExportTable(image);
    ASSERT_TRUE(objdump.Present);
    ASSERT_FALSE(objdump.AddressTableInvalid);

    const ExportsResult result = RunExports({"--table", GetParam()}, CliFilesFolder());
    ASSERT_EQ(result.Status, 0) << result.Errors;
    EXPECT_EQ(result.Errors, "");
    const std::vector<std::string> lines = SplitLines(result.Output);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "ordinal\thint\tname\taddress\tforwarder\tdemangled");

    std::vector<std::string> printed;
    for (std::size_t i = 1; i < lines.size(); ++i)
        printed.push_back(FirstFiveColumns(lines[i]));
    std::vector<std::string> expected;
    for (const ObjdumpExport& entry : objdump.Exports)
        expected.push_back(ObjdumpRow(entry));
    EXPECT_EQ(printed, expected);
}

INSTANTIATE_TEST_SUITE_P(LinkedDlls, TableAgainstObjdump,
                         ::testing::Values("several.dll", "small32.dll"), [](const auto& info) {
                             return std::string(info.param).substr(0, std::strlen(info.param) - 4);
                         });

// A table's rows, without its header, each after a first cell.
std::string RowsAfter(const std::string& table, const std::string& cell) {
    std::string rows;
    const std::vector<std::string> lines = SplitLines(table);
    for (std::size_t i = 1; i < lines.size(); ++i)
        rows += cell + "\t" + lines[i] + "\n";
    return rows;
}

constexpr char SharedHeader[] = "file\tordinal\thint\tname\taddress\tforwarder\tdemangled\n";

TEST(TableOfSeveralFiles, IsOneTableWithTheFileFirst) {
    const ExportsResult several = RunExports({"--table", "several.dll"}, CliFilesFolder());
    const ExportsResult small = RunExports({"--table", "small32.dll"}, CliFilesFolder());
    const ExportsResult both =
        RunExports({"--table", "several.dll", "small32.dll"}, CliFilesFolder());
    EXPECT_EQ(both.Status, 0);
    EXPECT_EQ(both.Output, SharedHeader + RowsAfter(several.Output, "several.dll") +
                               RowsAfter(small.Output, "small32.dll"));
}

// The file cell is escaped as the table's other cells are, a double quote included.
TEST(TableOfSeveralFiles, EscapesTheFileCellAsTheNames) {
    const ExportsResult small = RunExports({"--table", "small32.dll"}, CliFilesFolder());
    const ExportsResult result = RunExports({"--table", "strange"}, CliFilesFolder());
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Output, SharedHeader + RowsAfter(small.Output, "strange/a\\nb.dll") +
                                 RowsAfter(small.Output, "strange/back\\\\slash.dll") +
                                 RowsAfter(small.Output, "strange/esc\\x1B[31m\\xE9.dll") +
                                 RowsAfter(small.Output, "strange/quote\\x22d.dll"));
}

TEST(TableOfSeveralFiles, HasItsHeaderWhenNothingMatched) {
    const ExportsResult result = RunExports(
        {"--table", "--find", "nothing", "several.dll", "small32.dll"}, CliFilesFolder());
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Output, SharedHeader);
}

TEST(TableWithFind, HoldsTheMatchingRowsOfTheFilesThatMatch) {
    const ExportsResult result =
        RunExports({"--table", "--find", "size", "several.dll", "small32.dll"}, CliFilesFolder());
    EXPECT_EQ(result.Status, 0);
    const std::vector<std::string> lines = SplitLines(result.Output);
    ASSERT_EQ(lines.size(), 3u) << result.Output;
    EXPECT_EQ(lines[0] + "\n", SharedHeader);
    EXPECT_EQ(lines[1].substr(0, lines[1].find('\t', 14) + 1), "several.dll\t8\t0\t");
    EXPECT_NE(lines[1].find("\t?Size@Widget@@QEBAHH@Z\t"), std::string::npos);
    EXPECT_NE(lines[2].find("\t_ZN6Widget4SizeEi\t"), std::string::npos);
}

// A string as the Python script prints it: its UTF-8 bytes in hexadecimal, so that what is
// compared does not depend on either side's escaping.
std::string Hex(const std::string& utf8) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex = "s:";
    for (const char c : utf8) {
        hex += Digits[static_cast<unsigned char>(c) >> 4];
        hex += Digits[static_cast<unsigned char>(c) & 0xF];
    }
    return hex;
}

std::string AnsiHex(std::string_view bytes) {
    return Hex(ToUtf8(FromAnsi(bytes)));
}

std::string Number(std::uint64_t value) {
    return "n:" + std::to_string(value);
}

// What dump-json.py prints for a file's object, from the reader's own table.
std::string ExpectedDump(const std::string& path) {
    const ExportTable table = ReadExportTable(FromUtf8((CliFilesFolder() / path).string()));
    const ImageFacts& facts = table.Facts();
    std::string dump = "file " + Hex(path) + " " + Hex(MachineName(facts.Machine)) + " " +
                       Hex(std::string(facts.Format())) + " " +
                       (facts.DllName.empty() ? "null" : AnsiHex(facts.DllName)) + " " +
                       Number(facts.TimeDateStamp) + " " + Number(facts.OrdinalBase) + " " +
                       Number(facts.NamedExports) + " " + Number(facts.OrdinalOnlyExports) + " " +
                       Number(facts.ForwardedExports) + "\n";
    for (std::size_t i = 0; i < table.Size(); ++i) {
        const ExportEntry entry = table.Entry(i);
        const std::optional<std::string> demangled =
            entry.Name.empty() ? std::nullopt : DemangleBytes(entry.Name);
        dump += "export " + Number(entry.Ordinal) + " " +
                (entry.Hint ? Number(*entry.Hint) : "null") + " " +
                (entry.Hint ? AnsiHex(entry.Name) : "null") + " " +
                (entry.Forwarder ? "null" : Number(entry.Rva)) + " " +
                (entry.Forwarder ? AnsiHex(*entry.Forwarder) : "null") + " " +
                (demangled ? AnsiHex(*demangled) : "null") + "\n";
    }
    if (!table.Error.empty())
        dump += "damage " + Hex(table.Error) + "\n";
    return dump;
}

TEST(Json, ParsesBackToTheReadersTableInEveryFile) {
    const ScratchDir scratch;
    const std::filesystem::path document = scratch / "exports.json";
    const ExportsResult result = RunExports({"--json", "several.dll", "odd.dll", "small32.dll",
                                             "damaged.dll", "notes.txt", "missing.dll", "folder"},
                                            CliFilesFolder());
    EXPECT_EQ(result.Status, 2);
    std::ofstream(document, std::ios::binary) << result.Output;

    // Python's parser is strict about control characters in strings and about UTF-8.
    const ExportsResult parsed = RunProgram({ORVANE_PYTHON, ORVANE_DUMP_JSON, document.string()});
    ASSERT_EQ(parsed.Status, 0) << parsed.Errors << "\n" << result.Output;
    std::string expected;
    for (const char* path : {"several.dll", "odd.dll", "small32.dll", "damaged.dll"})
        expected += ExpectedDump(path);
    expected += "error " + Hex("notes.txt") + " " +
                Hex("The file is not a PE image: it does not start with \"MZ\".") + "\n";
    expected += "error " + Hex("missing.dll") + " " +
                Hex("The file could not be opened: No such file or directory.") + "\n";
    // The folder's images, and no object for its notes.
    for (const char* path : {"folder/b-image.txt", "folder/c-noext", "folder/d-damaged.bin"})
        expected += ExpectedDump(path);
    EXPECT_EQ(parsed.Output, expected);

    // The errors go to standard error as well, one line each.
    EXPECT_EQ(SplitLines(result.Errors).size(), 4u) << result.Errors;

    const ExportsResult tool = RunProgram({ORVANE_PYTHON, "-m", "json.tool", document.string()});
    EXPECT_EQ(tool.Status, 0) << tool.Errors;
    const ExportsResult jq = RunProgram({ORVANE_JQ, "-e", "length == 9", document.string()});
    EXPECT_EQ(jq.Status, 0) << jq.Output << jq.Errors;
}

TEST(Json, FindKeepsTheMatchingExportsOfTheFilesThatMatch) {
    const ExportsResult result =
        RunExports({"--json", "--find", "tick", "several.dll", "small32.dll"}, CliFilesFolder());
    EXPECT_EQ(result.Status, 0);
    const ScratchDir scratch;
    std::ofstream(scratch / "found.json", std::ios::binary) << result.Output;
    const ExportsResult names =
        RunProgram({ORVANE_JQ, "-c", "[.[] | [.path, [.exports[] | .name, .forwarder, .address]]]",
                    (scratch / "found.json").string()});
    EXPECT_EQ(names.Output, "[[\"several.dll\",[\"Tick\",\"kernel32.GetTickCount\",null]]]\n")
        << result.Output;
}

// One object a line, the same objects as the document holds; every object has exports, so
// that jq can take the names of all of them, an unreadable file's included.
TEST(JsonLines, HoldsTheDocumentsObjectsOneALine) {
    const std::vector<std::string> files = {"several.dll", "odd.dll", "missing.dll", "folder"};
    std::vector<std::string> arguments = {"--json"};
    arguments.insert(arguments.end(), files.begin(), files.end());
    const ExportsResult document = RunExports(arguments, CliFilesFolder());
    arguments[0] = "--json-lines";
    const ExportsResult lines = RunExports(arguments, CliFilesFolder());
    EXPECT_EQ(lines.Status, 2);
    EXPECT_EQ(lines.Errors, document.Errors);
    EXPECT_EQ(SplitLines(lines.Output).size(), 6u) << lines.Output;

    const ScratchDir scratch;
    std::ofstream(scratch / "document.json", std::ios::binary) << document.Output;
    std::ofstream(scratch / "lines.json", std::ios::binary) << lines.Output;
    const ExportsResult fromDocument =
        RunProgram({ORVANE_PYTHON, ORVANE_DUMP_JSON, (scratch / "document.json").string()});
    const ExportsResult fromLines =
        RunProgram({ORVANE_PYTHON, ORVANE_DUMP_JSON, "--lines", (scratch / "lines.json").string()});
    ASSERT_EQ(fromLines.Status, 0) << fromLines.Errors << lines.Output;
    EXPECT_EQ(fromLines.Output, fromDocument.Output);

    const ExportsResult names = RunProgram(
        {ORVANE_JQ, "-r", ".exports[].name // empty", (scratch / "lines.json").string()});
    EXPECT_EQ(names.Status, 0) << names.Errors;
    const ExportsResult allNames = RunProgram(
        {ORVANE_JQ, "-e", "[.[].exports[]] | length > 0", (scratch / "document.json").string()});
    EXPECT_EQ(allNames.Status, 0) << allNames.Output << allNames.Errors;
}

TEST(Json, NamesStandardInputSo) {
    const ExportsResult result = RunExportsWith({"small32.dll"}, {"--json", "-"}, CliFilesFolder());
    EXPECT_EQ(result.Status, 0) << result.Errors;
    EXPECT_NE(result.Output.find("{\"path\": \"standard input\", \"machine\": \"x86\""),
              std::string::npos)
        << result.Output;
}

TEST(Json, OfNoFileIsAnEmptyArray) {
    const ExportsResult none =
        RunExports({"--json", "--find", "nothing", "clean"}, CliFilesFolder());
    EXPECT_EQ(none.Status, 1); // nothing matched
    EXPECT_EQ(none.Output, "[\n]\n");
}

} // namespace
} // namespace orvane::testing
