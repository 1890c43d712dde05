// DLLs linked by lld-link while the test runs: forwarders to an API set contract, to #ORDINAL
// targets and through chains of two and three hops, each resolved to the address that
// objdump reads in the target.
#include "tests/fixtures/LinkedDll.h"
#include "tests/fixtures/ObjdumpExportTable.h"
#include "tests/resolution/ResolutionFolders.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace orvane::testing {
namespace {

class LinkedForwarders : public ::testing::TestWithParam<DllMachine> {};

TEST_P(LinkedForwarders, ReachTheTargetsCode) {
    ResolutionFolders folders;
    folders.PutSchema(
        WriteApiSetSchema(6, {{"api-ms-win-orvane-test-l1-1-0", {{"", "target.dll"}}}}));
    const DllMachine machine = GetParam();
    const auto link = [&](const std::string& name, const std::string& source,
                          std::vector<std::string> exports, std::vector<std::string> forwarders) {
        return LinkDll({name, machine, source, std::move(exports), std::move(forwarders)},
                       folders.App());
    };
    const auto target =
        link("target", "int First(void) { return 1; }\nint Second(void) { return 2; }\n",
             {"First", "Second @5"}, {});
    link("hop2", "", {}, {"Two=target.First"});
    link("hop3", "", {}, {"Three=hop2.Two"});
    const auto forwarding =
        link("forwarding", "", {},
             {"ViaApiSet=api-ms-win-orvane-test-l1-1-0.Second", "ByOrdinal=target.#5",
              "TwoHops=hop2.Two", "ThreeHops=hop3.Three"});

    std::map<std::string, std::uint32_t> code;
    for (const ObjdumpExport& entry : ReadObjdumpExportTable(target).Exports)
        code[entry.Name] = entry.Rva;
    ASSERT_EQ(code.size(), 2u);

    struct Expected {
        const char* Export;
        const char* Name;
        std::size_t Hops;
    };
    for (const Expected expected :
         {Expected{"ViaApiSet", "Second", 1}, Expected{"ByOrdinal", "Second", 1},
          Expected{"TwoHops", "First", 2}, Expected{"ThreeHops", "First", 3}}) {
        const Resolution resolution = folders.Resolve(forwarding, expected.Export);
        ASSERT_TRUE(resolution.Target) << expected.Export << ": " << resolution.Error;
        EXPECT_EQ(resolution.Target->Module, target) << expected.Export;
        EXPECT_EQ(resolution.Target->Name, expected.Name) << expected.Export;
        EXPECT_EQ(resolution.Target->Rva, code[expected.Name]) << expected.Export;
        EXPECT_EQ(resolution.Chain.size(), expected.Hops) << expected.Export;
    }
}

INSTANTIATE_TEST_SUITE_P(Machines, LinkedForwarders,
                         ::testing::Values(DllMachine::X64, DllMachine::I386),
                         [](const auto& info) {
                             return info.param == DllMachine::X64 ? "X64" : "I386";
                         });

} // namespace
} // namespace orvane::testing
