// Real DLLs linked by clang and lld-link: the names must be those the linker put in the name
// pointer table, in its order, as objdump reads them too; and the whole export table must be
// the one that objdump reads.
#include "enumeration/ExportTableReader.h"
#include "tests/enumeration/EnumerationRun.h"
#include "tests/enumeration/ExportRows.h"
#include "tests/fixtures/LinkedDll.h"
#include "tests/fixtures/ObjdumpExportTable.h"
#include "tests/fixtures/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

struct ExportRecipe {
    const char* Label;
    std::string Source;
    std::vector<std::string> Exports;  // module definition lines
    std::vector<std::string> Expected; // the linker sorts the name table by bytes
    // The whole table, for the DLLs whose address table objdump cannot read; the code's
    // addresses are where clang puts the functions, 16 bytes apart.
    std::vector<std::string> RowsObjdumpCannotRead = {};
};

std::string Functions(const std::vector<std::string>& names) {
    std::string source;
    for (const auto& name : names)
        source += "int " + name + "(void) { return " + std::to_string(source.size()) + "; }\n";
    return source;
}

// Many names for one function: enough to cross any small buffer or page of the reader.
ExportRecipe ManyNames() {
    ExportRecipe recipe{"ManyAliases", Functions({"Target"}), {}, {}};
    for (int i = 0; i < 3000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Alias_%04d_of_one_function", i);
        recipe.Exports.push_back(std::string(name) + "=Target");
        recipe.Expected.push_back(name);
    }
    return recipe;
}

const std::vector<ExportRecipe>& Recipes() {
    static const std::vector<ExportRecipe> recipes = {
        {"SeveralNamed",
         Functions({"zeta", "Alpha", "Beta2", "_under", "mixedCase"}),
         {"zeta", "Alpha", "_under", "Beta2", "mixedCase"},
         {"Alpha", "Beta2", "_under", "mixedCase", "zeta"}},
        {"OneNamed", Functions({"Only"}), {"Only"}, {"Only"}},
        {"NoExports", "", {}, {}},
        {"OrdinalOnly",
         Functions({"Alpha", "Beta"}),
         {"Alpha @1 NONAME", "Beta @2 NONAME"},
         {},
         {"ordinal 1, 0x00001000", "ordinal 2, 0x00001010"}},
        {"OrdinalOnlyBesideNamed",
         Functions({"Hidden", "Shown"}),
         {"Hidden @5 NONAME", "Shown @9"},
         {"Shown"}},
        {"Forwarded",
         Functions({"Local"}),
         {"Local", "Tick=kernel32.GetTickCount", "Zero=ntdll.RtlZeroMemory"},
         {"Local", "Tick", "Zero"}},
        {"ForwardedByOrdinal",
         Functions({"Local"}),
         {"Local", "Heap=ntdll.RtlAllocateHeap", "ByOrdinal=ntdll.#12"},
         {"ByOrdinal", "Heap", "Local"}},
        // Ordinals given in the module definition leave address table slots that hold 0.
        {"GapsInTheAddressTable",
         Functions({"Alpha", "Beta", "Gamma"}),
         {"Alpha @1", "Gamma @4", "Beta @9 NONAME"},
         {"Alpha", "Gamma"}},
        ManyNames(),
    };
    return recipes;
}

struct LinkedCase {
    DllMachine Machine;
    std::size_t Recipe;
};

std::string CaseName(const LinkedCase& row) {
    return std::string(Recipes()[row.Recipe].Label) +
           (row.Machine == DllMachine::I386 ? "_Pe32_i386" : "_Pe32Plus_x64");
}

void PrintTo(const LinkedCase& row, std::ostream* out) {
    *out << CaseName(row);
}

std::vector<LinkedCase> AllCases() {
    std::vector<LinkedCase> cases;
    for (const DllMachine machine : {DllMachine::I386, DllMachine::X64})
        for (std::size_t recipe = 0; recipe < Recipes().size(); ++recipe)
            cases.push_back({machine, recipe});
    return cases;
}

class LinkedDllExportTest : public ::testing::TestWithParam<LinkedCase> {
protected:
    std::filesystem::path Link() {
        const ExportRecipe& recipe = Recipes()[GetParam().Recipe];
        DllRecipe dll;
        dll.Name = recipe.Label;
        dll.Machine = GetParam().Machine;
        dll.Source = recipe.Source;
        dll.Exports = recipe.Exports;
        return LinkDll(dll, scratch.Path());
    }

    ScratchDir scratch;
};

TEST_P(LinkedDllExportTest, ReportsTheNameTableInOrderAsObjdumpReadsIt) {
    const ExportRecipe& recipe = Recipes()[GetParam().Recipe];
    const auto path = Link();

    const EnumerationOutcome outcome = EnumerateFile(path);
    EXPECT_FALSE(outcome.Error) << outcome.Error->what();
    EXPECT_EQ(outcome.Names, Texts(recipe.Expected));
    EXPECT_EQ(outcome.Names, Texts(ObjdumpExportNames(path)));
}

TEST_P(LinkedDllExportTest, ReadsTheWholeTableAsObjdumpReadsIt) {
    const ExportRecipe& recipe = Recipes()[GetParam().Recipe];
    const auto path = Link();
    const ExportTable table = ReadExportTable(PathText(path));
    const ObjdumpExportTable objdump = ReadObjdumpExportTable(path);

    EXPECT_EQ(table.Error, "");
    ASSERT_EQ(objdump.AddressTableInvalid, !recipe.RowsObjdumpCannotRead.empty());
    EXPECT_EQ(ExportRows(table),
              objdump.AddressTableInvalid ? recipe.RowsObjdumpCannotRead : ExportRows(objdump));
    EXPECT_TRUE(objdump.NamesWithoutExport.empty());
    EXPECT_EQ(NamesByHint(table), recipe.Expected);

    const ImageFacts& facts = table.Facts();
    const bool x64 = GetParam().Machine == DllMachine::X64;
    EXPECT_EQ(facts.Machine, x64 ? 0x8664 : 0x014C);
    EXPECT_EQ(facts.Pe32Plus, x64);
    EXPECT_EQ(facts.HasExportDirectory, objdump.Present);
    if (objdump.Present) {
        EXPECT_EQ(facts.DllName, std::string(recipe.Label) + ".dll");
        EXPECT_EQ(facts.DllName, objdump.DllName);
        EXPECT_EQ(facts.OrdinalBase, objdump.OrdinalBase);
        EXPECT_EQ(facts.TimeDateStamp, objdump.TimeDateStamp);
    }
    std::size_t ordinalOnly = 0;
    std::size_t forwarded = 0;
    for (std::size_t index = 0; index < table.Size(); ++index) {
        ordinalOnly += table.Entry(index).Hint ? 0u : 1u;
        forwarded += table.Entry(index).Forwarder ? 1u : 0u;
    }
    EXPECT_EQ(facts.NamedExports, recipe.Expected.size());
    EXPECT_EQ(facts.OrdinalOnlyExports, ordinalOnly);
    EXPECT_EQ(facts.ForwardedExports, forwarded);
}

INSTANTIATE_TEST_SUITE_P(MachinesAndRecipes, LinkedDllExportTest, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return CaseName(info.param); });

} // namespace
} // namespace orvane::testing
