// The JSON of orvane-exports --json: strings escaped as JSON wants them, and null wherever an
// export or an image has nothing to give.
#include "report/ExportJson.h"
#include "enumeration/ExportTableReader.h"
#include "tests/fixtures/PeWriter.h"
#include "tests/support/NamedRow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::testing {
namespace {

struct JsonStringRow : NamedRow {
    std::string Utf8;
    std::string Json;
};

class JsonString : public ::testing::TestWithParam<JsonStringRow> {};

TEST_P(JsonString, IsQuotedAndEscaped) {
    std::string out;
    AppendJsonString(GetParam().Utf8, out);
    EXPECT_EQ(out, GetParam().Json);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, JsonString, ::testing::Values(
    JsonStringRow{{"plain"}, "Alpha", "\"Alpha\""},
    JsonStringRow{{"empty"}, "", "\"\""},
    JsonStringRow{{"quote"}, "say \"hi\"", "\"say \\\"hi\\\"\""},
    JsonStringRow{{"backslash"}, "C:\\dir\\a.dll", "\"C:\\\\dir\\\\a.dll\""},
    JsonStringRow{{"short_escapes"}, "\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
    JsonStringRow{{"other_controls"}, std::string("\x01\x1F\0x", 4), "\"\\u0001\\u001f\\u0000x\""},
    JsonStringRow{{"delete_and_slash_stay"}, "\x7F/", "\"\x7F/\""},
    JsonStringRow{{"non_ascii_stays_utf8"}, "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
                  "\"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
    // A byte that is no UTF-8 becomes its Windows-1252 character, so the document stays UTF-8.
    JsonStringRow{{"stray_byte_becomes_a_character"}, "a\xE9" "b\x80", "\"a\xC3\xA9" "b\xE2\x82\xAC\""}
), RowName);
// clang-format on

TEST(ExportJson, PutsNullWhereAnExportHasNothing) {
    PeRecipe recipe = NamedExports({}, true);
    recipe.Machine = MachineAmd64;
    recipe.TimeDateStamp = 0x5F3E1234;
    recipe.OrdinalBase = 3;
    recipe.DllName = "quote\"d.dll";
    recipe.Exports = {{"Alpha", std::nullopt},
                      {std::nullopt, std::nullopt},
                      {"Tick", "kernel32.GetTickCount"},
                      {"_Start@8", std::nullopt}};
    const PeImage image = WritePe(recipe);
    MemoryByteSource source(image.Bytes);
    const ExportTable table = ReadExportTable(source);
    ASSERT_EQ(table.Error, "");

    const std::string code = std::to_string(image.CodeRva);
    std::string out;
    AppendExportJson("dir\\a.dll", table, LineEnd::Lf, out);
    EXPECT_EQ(out, "{\"path\": \"dir\\\\a.dll\", \"machine\": \"x64\", \"kind\": \"PE32+\", "
                   "\"dll_name\": \"quote\\\"d.dll\",\n"
                   " \"timestamp\": 1597903412, \"ordinal_base\": 3,\n"
                   " \"counts\": {\"named\": 3, \"ordinal_only\": 1, \"forwarded\": 1},\n"
                   " \"exports\": [\n"
                   "  {\"ordinal\": 3, \"hint\": 0, \"name\": \"Alpha\", \"address\": " +
                       code +
                       ", \"forwarder\": null, \"demangled\": null},\n"
                       "  {\"ordinal\": 4, \"hint\": null, \"name\": null, \"address\": " +
                       code +
                       ", \"forwarder\": null, \"demangled\": null},\n"
                       "  {\"ordinal\": 5, \"hint\": 1, \"name\": \"Tick\", \"address\": null, "
                       "\"forwarder\": \"kernel32.GetTickCount\", \"demangled\": null},\n"
                       "  {\"ordinal\": 6, \"hint\": 2, \"name\": \"_Start@8\", \"address\": " +
                       code +
                       ", \"forwarder\": null, \"demangled\": \"Start (8 bytes of arguments)\"}]}");

    // Chosen rows only, with the same facts.
    const std::vector<std::size_t> rows = {2};
    std::string chosen;
    AppendExportJson("a.dll", table, rows, LineEnd::CrLf, chosen);
    EXPECT_NE(chosen.find("\"counts\": {\"named\": 3, \"ordinal_only\": 1, \"forwarded\": 1},\r\n"
                          " \"exports\": [\r\n"
                          "  {\"ordinal\": 5, \"hint\": 1, \"name\": \"Tick\""),
              std::string::npos)
        << chosen;
    EXPECT_EQ(chosen.find("Alpha"), std::string::npos) << chosen;
}

TEST(ExportJson, AnImageWithoutAnExportDirectoryHasNullFacts) {
    PeRecipe recipe = NamedExports({});
    recipe.WithExportDirectory = false;
    const PeImage image = WritePe(recipe);
    MemoryByteSource source(image.Bytes);
    std::string out;
    AppendExportJson("a.dll", ReadExportTable(source), LineEnd::Lf, out);
    EXPECT_EQ(out, "{\"path\": \"a.dll\", \"machine\": \"x86\", \"kind\": \"PE32\", "
                   "\"dll_name\": null,\n"
                   " \"timestamp\": null, \"ordinal_base\": null,\n"
                   " \"counts\": {\"named\": 0, \"ordinal_only\": 0, \"forwarded\": 0},\n"
                   " \"exports\": []}");
}

TEST(ExportJson, ADamagedImageKeepsTheExportsBeforeTheDamageAndSaysWhatIsWrong) {
    PeImage image = WritePe(NamedExports({"Alpha", "Beta"}));
    image.SetNameRva(1, image.RvaBeyondImage());
    MemoryByteSource source(image.Bytes);
    const ExportTable table = ReadExportTable(source);
    ASSERT_NE(table.Error, "");
    std::string out;
    AppendExportJson("a.dll", table, LineEnd::Lf, out);
    EXPECT_NE(out.find("\"name\": \"Alpha\""), std::string::npos) << out;
    EXPECT_EQ(out.find("Beta"), std::string::npos) << out;
    const std::string end = "],\n \"error\": \"" + table.Error + "\"}";
    EXPECT_EQ(out.substr(out.size() - end.size()), end);
}

// Every member stays, so that a reader can take .exports[] of every object.
TEST(ExportJson, AFileThatCouldNotBeReadHasEveryMemberAndTheError) {
    std::string out;
    AppendJsonError("missing.dll", "The file could not be opened: No such file or directory.",
                    {LineEnd::CrLf, false}, out);
    EXPECT_EQ(out, "{\"path\": \"missing.dll\", \"machine\": null, \"kind\": null, "
                   "\"dll_name\": null,\r\n"
                   " \"timestamp\": null, \"ordinal_base\": null,\r\n"
                   " \"counts\": null,\r\n"
                   " \"exports\": [],\r\n"
                   " \"error\": \"The file could not be opened: No such file or directory.\"}");
}

TEST(ExportJson, OnOneLineIsTheSameObjectWithoutLineBreaks) {
    PeImage image = WritePe(NamedExports({"Alpha", "Beta"}));
    image.SetNameRva(1, image.RvaBeyondImage());
    MemoryByteSource source(image.Bytes);
    const ExportTable table = ReadExportTable(source);
    std::string spread;
    AppendExportJson("a.dll", table, LineEnd::CrLf, spread);
    std::string line;
    const JsonLayout oneLine{LineEnd::CrLf, true};
    AppendJsonObjectStart("a.dll", table, oneLine, line);
    for (std::size_t i = 0; i < table.Size(); ++i)
        AppendJsonExport(table.Entry(i), i == 0, oneLine, line);
    AppendJsonObjectEnd(table.Error, oneLine, line);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    std::string joined;
    for (std::size_t at = 0; at < spread.size(); ++at) {
        if (spread.compare(at, 2, "\r\n") != 0) {
            joined += spread[at];
            continue;
        }
        // A break and its indent are one space; none after an opening bracket.
        at += 2;
        while (at < spread.size() && spread[at] == ' ')
            ++at;
        if (joined.back() != '[')
            joined += ' ';
        --at;
    }
    EXPECT_EQ(line, joined);
}

} // namespace
} // namespace orvane::testing
