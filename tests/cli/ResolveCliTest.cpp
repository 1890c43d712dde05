// orvane-exports --resolve over images from the PE writer, against a system folder given with
// --system-folder: the table's last column and the JSON member, for a target found by name
// and by ordinal, a name to escape, a byte that is no UTF-8, and a failure, which changes neither
// the exit status nor standard error.
#include "tests/cli/ExportsRun.h"
#include "tests/fixtures/PeWriter.h"
#include "tests/fixtures/ScratchDir.h"
#include "tests/fixtures/WriteFile.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::testing {
namespace {

class ResolveCli : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(Root / "app");
        std::filesystem::create_directories(Root / "sys");
        PeRecipe forwarding = NamedExports({"Code"}, true);
        forwarding.Exports.push_back({"ByName", "B.G"});
        forwarding.Exports.push_back({"ByOrdinal", "b.#3"});
        forwarding.Exports.push_back({"Missing", "b.Nope"});
        // A byte that is no UTF-8 shows as the forwarder column shows it, in both outcomes.
        forwarding.Exports.push_back({"ByStray", "b.Stray\xE9"});
        forwarding.Exports.push_back({"MissingStray", "b.Nope\xE9"});
        WriteFile(Root / "app" / "a.dll", WritePe(forwarding).Bytes);
        WriteFile(Root / "sys" / "b.dll",
                  WritePe(NamedExports({"X", "G", "T\tb", "Stray\xE9"}, true)).Bytes);
    }

    ScratchDir Root;
};

TEST_F(ResolveCli, TableHasTheResolvedColumn) {
    const ExportsResult result =
        RunExports({"--table", "--resolve", "--system-folder", "sys", "app/a.dll"}, Root.Path());
    EXPECT_EQ(result.Output, "ordinal\thint\tname\taddress\tforwarder\tdemangled\tresolved\n"
                             "1\t0\tCode\t0x00001000\t\t\t\n"
                             "2\t1\tByName\t\tB.G\t\tb.dll!G@0x00001000\n"
                             "3\t2\tByOrdinal\t\tb.#3\t\tb.dll!T\\tb@0x00001000\n"
                             "4\t3\tMissing\t\tb.Nope\t\terror: b.dll exports no name Nope\n"
                             "5\t4\tByStray\t\tb.Stray\\xE9\t\tb.dll!Stray\\xE9@0x00001000\n"
                             "6\t5\tMissingStray\t\tb.Nope\\xE9\t\terror: b.dll exports no name "
                             "Nope\\xE9\n");
    EXPECT_EQ(result.Errors, "");
    EXPECT_EQ(result.Status, 0);
}

TEST_F(ResolveCli, JsonHasTheResolvedMember) {
    const ExportsResult result =
        RunExports({"--json", "--resolve", "--system-folder", "sys", "app/a.dll"}, Root.Path());
    const std::string module = (std::filesystem::path("sys") / "b.dll").string();
    for (const std::string& member :
         {std::string("\"demangled\": null, \"resolved\": null}"),
          "\"resolved\": {\"module\": \"" + module +
              "\", \"ordinal\": 2, \"name\": \"G\", \"address\": 4096, \"chain\": "
              "[\"B.G\"]}}",
          "\"resolved\": {\"module\": \"" + module +
              "\", \"ordinal\": 3, \"name\": \"T\\tb\", \"address\": 4096, \"chain\": "
              "[\"b.#3\"]}}",
          std::string("\"resolved\": {\"error\": \"b.dll exports no name Nope\", \"chain\": "
                      "[\"b.Nope\"]}}")})
        EXPECT_NE(result.Output.find(member), std::string::npos) << member << "\n" << result.Output;
    EXPECT_EQ(result.Errors, "");
    EXPECT_EQ(result.Status, 0);
}

// Files read at once share one module cache: the same output as one at a time (ThreadSanitizer
// watches the tsan preset's run).
TEST_F(ResolveCli, ParallelJobsShareTheModules) {
    for (int i = 0; i < 8; ++i)
        std::filesystem::copy_file(Root / "app" / "a.dll",
                                   Root / "app" / ("copy" + std::to_string(i) + ".dll"));
    const ExportsResult parallel = RunExports(
        {"-j", "8", "--json", "--resolve", "--system-folder", "sys", "app"}, Root.Path());
    const ExportsResult serial = RunExports(
        {"-j", "1", "--json", "--resolve", "--system-folder", "sys", "app"}, Root.Path());
    EXPECT_EQ(parallel.Output, serial.Output);
    EXPECT_NE(parallel.Output.find("\"name\": \"T\\tb\""), std::string::npos);
    EXPECT_EQ(parallel.Status, 0);
}

} // namespace
} // namespace orvane::testing
