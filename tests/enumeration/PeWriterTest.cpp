// The writer's sound images must be images that objdump reads as we expect, or the damaged
// cases built on them would prove nothing. (objdump finds no export data in the headers, so
// that variant is left to the image table.)
#include "tests/fixtures/PeWriter.h"
#include "tests/enumeration/EnumerationRun.h"
#include "tests/fixtures/LinkedDll.h"
#include "tests/fixtures/ScratchDir.h"
#include "tests/fixtures/WriteFile.h"

#include "tests/support/NamedRow.h"

#include <gtest/gtest.h>

namespace orvane::testing {
namespace {

struct WriterCase : NamedRow {
    PeRecipe Recipe;
    std::vector<std::string> Names;
};

PeRecipe Variant(PeRecipe recipe, int leadingSections) {
    recipe.LeadingSections = leadingSections;
    return recipe;
}

PeRecipe WithForwarders(bool pe32Plus) {
    PeRecipe recipe = NamedExports({}, pe32Plus);
    recipe.Exports = {
        {"Local", std::nullopt}, {std::nullopt, std::nullopt}, {"Tick", "kernel32.GetTickCount"}};
    return recipe;
}

class PeWriterTest : public ::testing::TestWithParam<WriterCase> {};

TEST_P(PeWriterTest, ObjdumpReadsTheNameTableAsWritten) {
    ScratchDir scratch;
    const auto path = scratch / "written.dll";
    WriteFile(path, WritePe(GetParam().Recipe).Bytes);
    EXPECT_EQ(ObjdumpExportNames(path), GetParam().Names);
}

INSTANTIATE_TEST_SUITE_P(
    Images, PeWriterTest,
    ::testing::Values(WriterCase{"Pe32Unsorted",
                                 NamedExports({"zeta", "Alpha", "mid"}),
                                 {"zeta", "Alpha", "mid"}},
                      WriterCase{{"Pe32PlusUnsorted"},
                                 NamedExports({"zeta", "Alpha", "mid"}, true),
                                 {"zeta", "Alpha", "mid"}},
                      WriterCase{{"ThreeLeadingSections"},
                                 Variant(NamedExports({"A", "B"}, true), 3),
                                 {"A", "B"}},
                      WriterCase{{"Forwarders"}, WithForwarders(false), {"Local", "Tick"}},
                      WriterCase{{"Forwarders64"}, WithForwarders(true), {"Local", "Tick"}}),
    RowName);

} // namespace
} // namespace orvane::testing
