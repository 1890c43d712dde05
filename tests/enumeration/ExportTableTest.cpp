// The whole export table of images from our own writer, sound and damaged: the exports in
// ordinal order, the image's facts, and the error after the exports read before the damage.
// objdump reads the same images: every export that the reader reports must be one that objdump
// reports alike.
#include "enumeration/ExportTableReader.h"
#include "enumeration/PeHeaders.h"
#include "tests/enumeration/EnumerationRun.h"
#include "tests/enumeration/ExportRows.h"
#include "tests/fixtures/LinkedDll.h"
#include "tests/fixtures/ObjdumpExportTable.h"
#include "tests/fixtures/PeWriter.h"
#include "tests/fixtures/ScratchDir.h"
#include "tests/fixtures/WriteFile.h"

#include "tests/support/NamedRow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace orvane::testing {
namespace {

std::string Row(std::uint64_t ordinal, std::optional<std::uint32_t> hint, std::string_view name,
                std::uint32_t rva, std::optional<std::string_view> forwarder = std::nullopt) {
    return ExportRow(ExportEntry{ordinal, hint, name, rva, forwarder});
}

// Named, unnamed, forwarded by name and by ordinal, a gap, in one address table.
PeRecipe Mixed(bool pe32Plus = false) {
    PeRecipe recipe = NamedExports({}, pe32Plus);
    recipe.Exports = {{"Alpha", std::nullopt},
                      {std::nullopt, std::nullopt},
                      {"Tick", "kernel32.GetTickCount"},
                      {std::nullopt, "ntdll.#12"},
                      {std::nullopt, std::nullopt, true},
                      {"Zeta", std::nullopt}};
    recipe.TimeDateStamp = 0x5F3E1234;
    return recipe;
}

PeRecipe WithBase(PeRecipe recipe, std::uint32_t base) {
    recipe.OrdinalBase = base;
    return recipe;
}

PeRecipe ManyUnnamed(std::uint32_t base, std::size_t count) {
    PeRecipe recipe = WithBase(NamedExports({}), base);
    recipe.Exports.resize(count, PeExport{std::nullopt, std::nullopt});
    return recipe;
}

// The rows of Mixed with the ordinal base applied: slot 4 is the gap.
std::vector<std::string> MixedRows(const PeImage& i, std::uint64_t base) {
    const auto forwarder = [&](std::size_t slot) { return i.ExportRva(i.ForwarderOffsets[slot]); };
    return {Row(base, 0, "Alpha", i.CodeRva), Row(base + 1, std::nullopt, "", i.CodeRva),
            Row(base + 2, 1, "Tick", forwarder(2), "kernel32.GetTickCount"),
            Row(base + 3, std::nullopt, "", forwarder(3), "ntdll.#12"),
            Row(base + 5, 2, "Zeta", i.CodeRva)};
}

struct TableCase : NamedRow {
    PeRecipe Recipe;
    std::function<void(PeImage&)> Damage;
    std::function<std::vector<std::string>(const PeImage&)> Rows;
    std::string Error; // empty when the table is sound
    // objdump reads the table otherwise, or not at all: it finds none in the header region,
    // nor where the export data runs past the end of the file.
    bool ObjdumpReadsItAlike = true;
};

void NoDamage(PeImage&) {}

// A text at the end of the file with no NUL after it; returns its address.
std::uint32_t TextWithoutNulAtTheEnd(PeImage& i, const std::string& text) {
    i.Truncate(i.ExportDataOffset + i.ExportDataSize);
    const std::size_t at = i.Bytes.size();
    i.PutText(at, text);
    i.SetExportDirectory(i.ExportDataRva, i.ExportDataSize + std::uint32_t(text.size()));
    return i.ExportRva(at);
}

const std::string Damaged = "The export data is damaged: ";

const std::vector<TableCase>& Cases() {
    static const std::vector<TableCase> cases = {
        {"MixedPe32", Mixed(), NoDamage, [](const PeImage& i) { return MixedRows(i, 1); }, ""},
        {"MixedPe32Plus", Mixed(true), NoDamage, [](const PeImage& i) { return MixedRows(i, 1); },
         ""},
        {"OrdinalBaseSeven", WithBase(Mixed(), 7), NoDamage,
         [](const PeImage& i) { return MixedRows(i, 7); }, ""},
        {"OrdinalBaseZero", WithBase(Mixed(true), 0), NoDamage,
         [](const PeImage& i) { return MixedRows(i, 0); }, ""},
        {"OrdinalsBeyond32Bits", ManyUnnamed(0xFFFFFFFE, 3), NoDamage,
         [](const PeImage& i) {
             return std::vector<std::string>{Row(0xFFFFFFFE, std::nullopt, "", i.CodeRva),
                                             Row(0xFFFFFFFF, std::nullopt, "", i.CodeRva),
                                             Row(0x100000000, std::nullopt, "", i.CodeRva)};
         },
         ""},
        // Zeta's entry of the ordinal table names Alpha's slot: one export, two names, in name
        // table order; Zeta's own slot has no name left.
        {"TwoNamesShareOneSlot", Mixed(), [](PeImage& i) { i.SetNameOrdinal(2, 0); },
         [](const PeImage& i) {
             std::vector<std::string> rows = MixedRows(i, 1);
             rows.insert(rows.begin() + 1, Row(1, 2, "Zeta", i.CodeRva));
             rows.back() = Row(6, std::nullopt, "", i.CodeRva);
             return rows;
         },
         ""},
        // Only an address inside the export data is a forwarder's, as the loader reads it.
        // (objdump then takes the whole section for the export data.)
        {"ExportDataOfSizeZeroHasNoForwarders", Mixed(),
         [](PeImage& i) { i.SetExportDirectory(i.ExportDataRva, 0); },
         [](const PeImage& i) {
             std::vector<std::string> rows = MixedRows(i, 1);
             rows[2] = Row(3, 1, "Tick", i.ExportRva(i.ForwarderOffsets[2]));
             rows[3] = Row(4, std::nullopt, "", i.ExportRva(i.ForwarderOffsets[3]));
             return rows;
         },
         "", false},
        {"OptionalHeaderSizeZero", OptionalHeaderSizeZero(Mixed()), NoDamage,
         [](const PeImage& i) { return MixedRows(i, 1); }, "", false},
        {"HeadersCutShortByTheEndOfTheFile", HeadersCutShort(Mixed(true)), NoDamage,
         [](const PeImage& i) { return MixedRows(i, 1); }, "", false},
        {"TwoByteAlignedTinyImage", TwoByteAligned(Mixed()), NoDamage,
         [](const PeImage& i) { return MixedRows(i, 1); }, "", false},

        // Damage: the exports read before it, then the error.
        {"AddressTableOutsideTheFile", Mixed(),
         [](PeImage& i) { i.SetAddressOfFunctions(i.RvaBeyondImage()); },
         [](const PeImage&) { return std::vector<std::string>{}; },
         Damaged + "the address table of 6 entries lies outside the file."},
        {"AddressTableDoesNotFit", Mixed(), [](PeImage& i) { i.SetNumberOfFunctions(0x40000000); },
         [](const PeImage&) { return std::vector<std::string>{}; },
         Damaged + "the address table of 1073741824 entries does not fit in the file."},
        {"OrdinalTableOutsideTheFile", Mixed(),
         [](PeImage& i) { i.SetAddressOfNameOrdinals(i.RvaBeyondImage()); },
         [](const PeImage&) { return std::vector<std::string>{}; },
         Damaged + "the ordinal table of 3 entries lies outside the file."},
        {"NameRefersBeyondTheAddressTable", Mixed(), [](PeImage& i) { i.SetNameOrdinal(1, 9); },
         [](const PeImage& i) { return std::vector<std::string>{Row(1, 0, "Alpha", i.CodeRva)}; },
         Damaged + "export name 2 of 3 refers to ordinal 10, which the address table of 6 "
                   "entries does not hold."},
        {"NameRefersToAGap", Mixed(), [](PeImage& i) { i.SetNameOrdinal(1, 4); },
         [](const PeImage& i) { return std::vector<std::string>{Row(1, 0, "Alpha", i.CodeRva)}; },
         Damaged + "export name 2 of 3 refers to ordinal 5, whose address is 0."},
        // Until every name is read, no export is known to have none.
        {"NameOutsideTheFile", Mixed(), [](PeImage& i) { i.SetNameRva(1, i.RvaBeyondImage()); },
         [](const PeImage& i) { return std::vector<std::string>{Row(1, 0, "Alpha", i.CodeRva)}; },
         Damaged + "export name 2 of 3 lies outside the file."},
        {"LastNameWithoutNul", Mixed(), [](PeImage& i) { i.CutLastNameNul(); },
         [](const PeImage& i) {
             const std::vector<std::string> rows = MixedRows(i, 1);
             return std::vector<std::string>{rows[0], rows[2]};
         },
         Damaged + "export name 3 of 3 has no terminating NUL before the end of the file.", false},
        // The unnamed exports come in ordinal order after the names: up to the damaged one.
        {"ForwarderOutsideTheFile", Mixed(),
         [](PeImage& i) {
             i.SetExportDirectory(i.ExportDataRva, 0x10000000);
             i.SetFunctionRva(3, i.RvaBeyondImage());
         },
         [](const PeImage& i) {
             const std::vector<std::string> rows = MixedRows(i, 1);
             return std::vector<std::string>{rows[0], rows[1], rows[2], rows[4]};
         },
         Damaged + "the forwarder of ordinal 4 lies outside the file.", false},
        {"ForwarderWithoutNul", Mixed(),
         [](PeImage& i) { i.SetFunctionRva(3, TextWithoutNulAtTheEnd(i, "ntdll.Cut")); },
         [](const PeImage& i) {
             const std::vector<std::string> rows = MixedRows(i, 1);
             return std::vector<std::string>{rows[0], rows[1], rows[2], rows[4]};
         },
         Damaged + "the forwarder of ordinal 4 has no terminating NUL before the end of the file.",
         false},
        {"NamedForwarderOutsideTheFile", Mixed(),
         [](PeImage& i) {
             i.SetExportDirectory(i.ExportDataRva, 0x10000000);
             i.SetFunctionRva(2, i.RvaBeyondImage());
         },
         [](const PeImage& i) { return std::vector<std::string>{Row(1, 0, "Alpha", i.CodeRva)}; },
         Damaged + "the forwarder of ordinal 3 lies outside the file.", false},
        // The DLL name comes last: every export is there.
        {"DllNameOutsideTheFile", Mixed(), [](PeImage& i) { i.SetDllNameRva(i.RvaBeyondImage()); },
         [](const PeImage& i) { return MixedRows(i, 1); },
         Damaged + "the DLL name lies outside the file."},
        {"DllNameWithoutNul", Mixed(),
         [](PeImage& i) { i.SetDllNameRva(TextWithoutNulAtTheEnd(i, "cut.dll")); },
         [](const PeImage& i) { return MixedRows(i, 1); },
         Damaged + "the DLL name has no terminating NUL before the end of the file.", false},
    };
    return cases;
}

class ExportTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(ExportTableTest, ReadsTheExportsInOrdinalOrderThenThePreciseError) {
    const TableCase& row = GetParam();
    PeImage image = WritePe(row.Recipe);
    row.Damage(image);
    ScratchDir scratch;
    const auto path = scratch / "image.dll";
    WriteFile(path, image.Bytes);

    const std::size_t descriptors = OpenDescriptorCount();
    const ExportTable table = ReadExportTable(PathText(path));
    EXPECT_EQ(OpenDescriptorCount(), descriptors) << "the file was left open";

    EXPECT_EQ(ExportRows(table), row.Rows(image));
    EXPECT_EQ(table.Error, row.Error);
    const auto damage = table.Damage();
    ASSERT_EQ(damage.has_value(), !row.Error.empty());
    if (damage) {
        EXPECT_EQ(damage->Number, 12345);
        EXPECT_EQ(damage->Source, u"File APIs");
        EXPECT_EQ(damage->Description, Texts({row.Error}).front());
    }

    // The names are the name reader's, in its order, up to any damage.
    const EnumerationOutcome names = EnumerateFile(path);
    const std::vector<Text> byHint = Texts(NamesByHint(table));
    ASSERT_LE(byHint.size(), names.Names.size());
    EXPECT_TRUE(std::equal(byHint.begin(), byHint.end(), names.Names.begin()));
    if (row.Error.empty()) {
        EXPECT_EQ(byHint, names.Names);
    }

    // Every export read is one that objdump reads alike.
    if (!row.ObjdumpReadsItAlike)
        return;
    // objdump must have read the table, or the comparison would pass unchecked.
    const ObjdumpExportTable objdump = ReadObjdumpExportTable(path);
    ASSERT_TRUE(objdump.Present) << "objdump found no export table";
    const std::vector<std::string> ours = ExportRows(table);
    const std::vector<std::string> theirs = ExportRows(objdump);
    if (!ours.empty()) {
        ASSERT_FALSE(theirs.empty()) << "objdump read no export";
    }
    for (const std::string& export_ : ours)
        EXPECT_NE(std::find(theirs.begin(), theirs.end(), export_), theirs.end()) << export_;
    if (row.Error.empty()) {
        EXPECT_EQ(ours, theirs);
    }
}

INSTANTIATE_TEST_SUITE_P(Images, ExportTableTest, ::testing::ValuesIn(Cases()), RowName);

TEST(ExportTableFactsTest, TheImageAndItsCountsAsTheDirectorySaysThem) {
    ScratchDir scratch;
    const auto path = scratch / "facts.dll";
    PeRecipe recipe = WithBase(Mixed(true), 7);
    recipe.Machine = MachineArm64;
    recipe.DllName = "Facts.dll";
    WriteFile(path, WritePe(recipe).Bytes);

    const ImageFacts facts = ReadExportTable(PathText(path)).Facts();
    EXPECT_EQ(MachineName(facts.Machine), "ARM64");
    EXPECT_EQ(facts.Format(), "PE32+");
    EXPECT_TRUE(facts.HasExportDirectory);
    EXPECT_EQ(facts.DllName, "Facts.dll");
    EXPECT_EQ(facts.TimeDateStamp, 0x5F3E1234u);
    EXPECT_EQ(facts.OrdinalBase, 7u);
    EXPECT_EQ(facts.NamedExports, 3u);
    EXPECT_EQ(facts.OrdinalOnlyExports, 2u);
    EXPECT_EQ(facts.ForwardedExports, 2u);
    EXPECT_EQ(facts.FirstOrdinalOnly, 8u);
}

TEST(ExportTableFactsTest, AnImageWithoutExportsHasItsFactsAndNoTable) {
    ScratchDir scratch;
    const auto path = scratch / "none.dll";
    PeRecipe recipe = NamedExports({});
    recipe.WithExportDirectory = false;
    WriteFile(path, WritePe(recipe).Bytes);

    const ExportTable table = ReadExportTable(PathText(path));
    EXPECT_EQ(table.Error, "");
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_EQ(table.NameCount(), 0u);
    EXPECT_FALSE(table.Named(0));
    EXPECT_EQ(MachineName(table.Facts().Machine), "x86");
    EXPECT_EQ(table.Facts().Format(), "PE32");
    EXPECT_FALSE(table.Facts().HasExportDirectory);
    EXPECT_FALSE(table.Facts().FirstOrdinalOnly);
}

// The machines lld-link links, as llvm-readobj reads their file header, and the names that the
// JSON output promises for them.
TEST(ExportTableFactsTest, TheMachineIsTheFileHeadersAndGoesByItsName) {
    ScratchDir scratch;
    const struct {
        DllMachine Machine;
        const char* Name;
        std::optional<std::string> Promised;
    } machines[] = {
        {DllMachine::X64, "x64", "x64"},
        {DllMachine::I386, "x86", "x86"},
        {DllMachine::Arm64, "arm64", "ARM64"},
        {DllMachine::Arm, "arm", std::nullopt},
    };
    for (const auto& row : machines) {
        SCOPED_TRACE(row.Name);
        DllRecipe recipe;
        recipe.Name = row.Name;
        recipe.Machine = row.Machine;
        recipe.Source = "int Alpha(void) { return 1; }\n";
        recipe.Exports = {"Alpha"};
        const auto dll = LinkDll(recipe, scratch.Path());
        const ImageFacts facts = ReadExportTable(PathText(dll)).Facts();
        EXPECT_EQ(facts.Machine, ReadobjMachine(dll));
        if (row.Promised) {
            EXPECT_EQ(MachineName(facts.Machine), *row.Promised);
        }
    }
}

// The raising forms, as EnumAPIs raises them: before any export when nothing can be read.
TEST(ExportTableErrorsTest, AFileThatCannotBeOpenedOrIsNoImageRaises12345) {
    ScratchDir scratch;
    const auto notAnImage = scratch / "text.dll";
    WriteFile(notAnImage, std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'});
    const std::vector<std::pair<Text, Text>> files = {
        {PathText(scratch / "missing.dll"), u"The DLL file was invalid!"},
        {Text(), u"The DLL file was invalid!"},
        {PathText(notAnImage), u"The file is not a PE image: it does not start with \"MZ\"."}};
    for (const auto& [path, description] : files) {
        try {
            (void)ReadExportTable(path);
            ADD_FAILURE() << "no error";
        } catch (const RaisedError& error) {
            EXPECT_EQ(error.Number, 12345);
            EXPECT_EQ(error.Source, u"File APIs");
            EXPECT_EQ(error.Description, description);
        }
    }
}

} // namespace
} // namespace orvane::testing
