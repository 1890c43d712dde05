// Real DLLs linked by clang and lld-link: the names must be those the linker put in the name
// pointer table, in its order, as objdump reads them too.
#include "tests/enumeration/EnumerationRun.h"
#include "tests/fixtures/LinkedDll.h"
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
        {"OrdinalOnly", Functions({"Alpha", "Beta"}), {"Alpha @1 NONAME", "Beta @2 NONAME"}, {}},
        {"OrdinalOnlyBesideNamed",
         Functions({"Hidden", "Shown"}),
         {"Hidden @5 NONAME", "Shown @9"},
         {"Shown"}},
        {"Forwarded",
         Functions({"Local"}),
         {"Local", "Tick=kernel32.GetTickCount", "Zero=ntdll.RtlZeroMemory"},
         {"Local", "Tick", "Zero"}},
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

class LinkedDllExportTest : public ::testing::TestWithParam<LinkedCase> {};

TEST_P(LinkedDllExportTest, ReportsTheNameTableInOrderAsObjdumpReadsIt) {
    const ExportRecipe& recipe = Recipes()[GetParam().Recipe];
    ScratchDir scratch;
    DllRecipe dll;
    dll.Name = recipe.Label;
    dll.Machine = GetParam().Machine;
    dll.Source = recipe.Source;
    dll.Exports = recipe.Exports;
    const auto path = LinkDll(dll, scratch.Path());

    const EnumerationOutcome outcome = EnumerateFile(path);
    EXPECT_FALSE(outcome.Error) << outcome.Error->what();
    EXPECT_EQ(outcome.Names, Texts(recipe.Expected));
    EXPECT_EQ(outcome.Names, Texts(ObjdumpExportNames(path)));
}

INSTANTIATE_TEST_SUITE_P(MachinesAndRecipes, LinkedDllExportTest, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return CaseName(info.param); });

} // namespace
} // namespace orvane::testing
