// The export table window's commands over scripted services: the cells and their escapes, every
// column's sort both ways, the filter, the status line, the copies, the details pane, opening
// and what fails to open.
#include "common/Escaping.h"
#include "common/Utf8.h"
#include "enumeration/ExportTableReader.h"
#include "resolution/ModuleCache.h"
#include "resolution/SystemFolders.h"
#include "tests/fixtures/PeWriter.h"
#include "tests/fixtures/ScratchDir.h"
#include "tests/fixtures/WriteFile.h"
#include "tests/support/NamedRow.h"
#include "tests/support/ScriptedTableServices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

std::filesystem::path WriteImage(const ScratchDir& scratch, const std::string& name,
                                 const PeImage& image) {
    const std::filesystem::path path = scratch / name;
    WriteFile(path, image.Bytes);
    return path;
}

PeExport Export(std::string name, std::optional<std::string> forwarder = std::nullopt) {
    PeExport entry;
    entry.Name = std::move(name);
    entry.Forwarder = std::move(forwarder);
    return entry;
}

// Seven exports, ordinals 1 to 7: names that sort differently by byte than by letter, an
// export without a name, two forwarders, two decorated names and one beyond ASCII; the
// addresses out of ordinal order, two of them equal.
const std::filesystem::path& MixedDll() {
    static ScratchDir scratch;
    static const std::filesystem::path path = [] {
        PeRecipe recipe;
        recipe.Exports = {
            Export("beta"),
            PeExport{},
            Export("Alpha", "k32.Zed"),
            Export("?Size@Widget@@QEBAHH@Z"),
            Export("\xC3\xA9t\xC3\xA9"),
            Export("alpha", "k32.Abc"),
            Export("_ZNK6Widget4SizeEi"),
        };
        PeImage image = WritePe(recipe);
        // The target of "k32.Zed" beside it; "k32.Abc" it does not export.
        WriteFile(scratch / "K32.dll", WritePe(NamedExports({"Zed"})).Bytes);
        const std::uint32_t code = image.CodeRva;
        image.SetFunctionRva(0, code + 0x30);
        image.SetFunctionRva(1, code + 0x10);
        image.SetFunctionRva(3, code + 0x10);
        image.SetFunctionRva(4, code + 0x20);
        image.SetFunctionRva(6, code);
        return WriteImage(scratch, "mixed.dll", image);
    }();
    return path;
}

// The table window with the file at path open.
struct OpenTable : ScriptedTable {
    explicit OpenTable(const std::filesystem::path& path) {
        EXPECT_TRUE(Commands.OpenPath(path.u16string()));
        EXPECT_TRUE(Services.Boxes.empty());
    }
    std::vector<std::string> Ordinals() const { return Column(TableColumn::Ordinal); }
};

using Ordinals = std::vector<std::string>;

struct SortCase : NamedRow {
    std::vector<TableColumn> Clicks;
    Ordinals Expected;
    bool Descending;
};

class Sort : public ::testing::TestWithParam<SortCase> {};

TEST_P(Sort, OrdersTheRowsWithEmptyCellsLastAndTiesInOrdinalOrder) {
    const SortCase& row = GetParam();
    OpenTable table(MixedDll());
    for (const TableColumn column : row.Clicks)
        table.Commands.SortBy(std::int32_t(column));
    EXPECT_EQ(table.Ordinals(), row.Expected);
    EXPECT_EQ(table.Services.SortColumn, std::int32_t(row.Clicks.back()));
    EXPECT_EQ(table.Services.SortDescending, row.Descending);
}

using C = TableColumn;
INSTANTIATE_TEST_SUITE_P(
    EveryColumn, Sort,
    ::testing::Values(
        SortCase{{"OrdinalDescending"},
                 {C::Ordinal, C::Ordinal},
                 {"7", "6", "5", "4", "3", "2", "1"},
                 true},
        SortCase{{"Hint"}, {C::Hint}, {"1", "3", "4", "5", "6", "7", "2"}, false},
        SortCase{{"HintDescending"}, {C::Hint, C::Hint}, {"7", "6", "5", "4", "3", "1", "2"}, true},
        // By bytes: '?' before upper case before '_' before lower case before UTF-8.
        SortCase{{"Name"}, {C::Name}, {"4", "3", "7", "6", "1", "5", "2"}, false},
        SortCase{{"NameDescending"}, {C::Name, C::Name}, {"5", "1", "6", "7", "3", "4", "2"}, true},
        SortCase{{"NameThreeClicksAscendingAgain"},
                 {C::Name, C::Name, C::Name},
                 {"4", "3", "7", "6", "1", "5", "2"},
                 false},
        SortCase{{"Address"}, {C::Address}, {"7", "2", "4", "5", "1", "3", "6"}, false},
        SortCase{{"AddressDescendingTiesStillAscending"},
                 {C::Address, C::Address},
                 {"1", "5", "2", "4", "7", "3", "6"},
                 true},
        SortCase{{"Forwarder"}, {C::Forwarder}, {"6", "3", "1", "2", "4", "5", "7"}, false},
        SortCase{{"ForwarderDescending"},
                 {C::Forwarder, C::Forwarder},
                 {"3", "6", "1", "2", "4", "5", "7"},
                 true},
        // "Widget::Size(int) const" before "public: int __cdecl Widget::Size(int) const".
        SortCase{{"Demangled"}, {C::Demangled}, {"7", "4", "1", "2", "3", "5", "6"}, false},
        SortCase{{"DemangledDescending"},
                 {C::Demangled, C::Demangled},
                 {"4", "7", "1", "2", "3", "5", "6"},
                 true},
        SortCase{{"AnotherHeaderStartsAscending"},
                 {C::Name, C::Name, C::Hint},
                 {"1", "3", "4", "5", "6", "7", "2"},
                 false}),
    RowName);

TEST(TableCells, ShowEachColumnAndNothingWhereAnExportHasNone) {
    OpenTable table(MixedDll());
    const auto cells = [&](std::int32_t row) {
        std::vector<std::string> texts;
        for (std::int32_t column = 0; column < TableColumnCount; ++column)
            texts.push_back(ToUtf8(table.Commands.CellText(row, column)));
        return texts;
    };
    EXPECT_EQ(cells(1), (std::vector<std::string>{"2", "", "", cells(1)[3], "", "", ""}));
    EXPECT_EQ(cells(1)[3].size(), 10u);
    EXPECT_TRUE(cells(1)[3].starts_with("0x"));
    // "Resolves to" is empty until it is filled.
    EXPECT_EQ(cells(2), (std::vector<std::string>{"3", "1", "Alpha", "", "k32.Zed", "", ""}));
    EXPECT_EQ(cells(6)[6], "Widget::Size(int) const");
    EXPECT_THROW(table.Commands.CellText(7, 0), std::out_of_range);
}

struct FilterCase : NamedRow {
    const char* Filter;
    Ordinals Expected;
    const char* Status;
};

class Filter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(Filter, KeepsTheRowsWhoseNameDemangledNameOrForwarderHoldsTheText) {
    const FilterCase& row = GetParam();
    OpenTable table(MixedDll());
    table.Commands.SetFilter(FromUtf8(row.Filter));
    EXPECT_EQ(table.Ordinals(), row.Expected);
    EXPECT_EQ(table.Services.Rows, std::int32_t(row.Expected.size()));
    EXPECT_EQ(ToUtf8(table.Services.Status), row.Status);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Filter,
    ::testing::Values(FilterCase{{"Empty"}, "", {"1", "2", "3", "4", "5", "6", "7"}, "7 exports"},
                      FilterCase{{"Name"}, "alpha", {"3", "6"}, "2 of 7 exports"},
                      FilterCase{{"CaseFolded"}, "ALPHA", {"3", "6"}, "2 of 7 exports"},
                      FilterCase{
                          {"BeyondAsciiFolded"}, "\xC3\x89T\xC3\x89", {"5"}, "1 of 7 exports"},
                      FilterCase{{"DemangledOnly"}, "size(int)", {"4", "7"}, "2 of 7 exports"},
                      FilterCase{{"ForwarderOnly"}, "k32.z", {"3"}, "1 of 7 exports"},
                      FilterCase{{"Nothing"}, "zzz", {}, "0 of 7 exports"}),
    RowName);

TEST(Filter, NarrowedWidenedAndSortedAgainGivesWhatAFreshFilterGives) {
    OpenTable table(MixedDll());
    table.Commands.SortBy(std::int32_t(C::Name));
    for (const char16_t* text : {u"a", u"al", u"alp", u"al", u"a"})
        table.Commands.SetFilter(text);
    // "?Size@Widget@@QEBAHH@Z" holds an upper-case A.
    EXPECT_EQ(table.Ordinals(), (Ordinals{"4", "3", "6", "1"}));
    table.Commands.SortBy(std::int32_t(C::Name));
    EXPECT_EQ(table.Ordinals(), (Ordinals{"1", "6", "3", "4"}));
    EXPECT_EQ(ToUtf8(table.Services.Status), "4 of 7 exports");
}

TEST(Filter, EscapeClearsItThenClosesTheWindow) {
    OpenTable table(MixedDll());
    table.Services.FilterText = u"alpha";
    table.Commands.SetFilter(u"alpha");
    table.Commands.Escape();
    EXPECT_EQ(table.Services.FilterText, u"");
    EXPECT_EQ(table.Services.Rows, 7);
    EXPECT_FALSE(table.Services.Closed);
    table.Commands.Escape();
    EXPECT_TRUE(table.Services.Closed);
}

TEST(Selection, IsKeptThroughSortAndFilterWhereItsRowsAreStillShown) {
    OpenTable table(MixedDll());
    table.Services.SelectRows({2, 5}, 5); // ordinals 3 and 6
    table.Commands.SortBy(std::int32_t(C::Name));
    EXPECT_EQ(table.Services.Selected, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(table.Services.Current, 3);
    table.Commands.SetFilter(u"Alpha");
    table.Commands.SetFilter(u"k32.Z");
    EXPECT_EQ(table.Services.Selected, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(table.Services.Current, -1);
    EXPECT_EQ(table.Services.Details, Escaped(MixedDll().u16string()));
}

// Names that must be seen as what their bytes are, and a quote that the table text must not
// leave as a quote.
struct EscapeCase : NamedRow {
    const char* Bytes;
    const char* Cell;      // and the details pane's name
    const char* TableText; // Copy's name column
};

class Escapes : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(Escapes, AreWrittenVisiblyInCellsDetailsAndCopies) {
    const EscapeCase& row = GetParam();
    ScratchDir scratch;
    PeRecipe recipe;
    recipe.Exports = {Export(row.Bytes, std::string("k32.") + row.Bytes)};
    OpenTable table(WriteImage(scratch, "escapes.dll", WritePe(recipe)));
    EXPECT_EQ(ToUtf8(table.Commands.CellText(0, std::int32_t(C::Name))), row.Cell);
    EXPECT_EQ(ToUtf8(table.Commands.CellText(0, std::int32_t(C::Forwarder))),
              std::string("k32.") + row.Cell);
    table.Services.SelectRows({0}, 0);
    table.Commands.CurrentRowChanged();
    EXPECT_TRUE(
        ToUtf8(table.Services.Details).starts_with(std::string("Name: ") + row.Cell + "\r\n"));
    table.Commands.CopySelected();
    EXPECT_EQ(table.Services.Clipboard,
              std::string("ordinal\thint\tname\taddress\tforwarder\tdemangled\n1\t0\t") +
                  row.TableText + "\t\tk32." + row.TableText + "\t\n");
    table.Commands.CopySelectedNames();
    EXPECT_EQ(table.Services.Clipboard, std::string(row.Cell) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Characters, Escapes,
    ::testing::Values(
        EscapeCase{{"Plain"}, "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
        EscapeCase{{"TabLineFeedReturn"}, "a\tb\nc\rd", "a\\tb\\nc\\rd", "a\\tb\\nc\\rd"},
        EscapeCase{{"OtherControlsAndDelete"},
                   "a\x01"
                   "b\x1B"
                   "c\x7F",
                   "a\\x01b\\x1Bc\\x7F",
                   "a\\x01b\\x1Bc\\x7F"},
        EscapeCase{{"C1Control"}, "a\xC2\x85", "a\\u{0085}", "a\\u{0085}"},
        EscapeCase{{"RightToLeftOverride"},
                   "RTL_\xE2\x80\xAE"
                   "evil",
                   "RTL_\\u{202E}evil",
                   "RTL_\\u{202E}evil"},
        EscapeCase{{"ZeroWidthAndBom"},
                   "a\xE2\x80\x8B"
                   "b\xEF\xBB\xBF",
                   "a\\u{200B}b\\u{FEFF}",
                   "a\\u{200B}b\\u{FEFF}"},
        EscapeCase{{"Backslash"}, "a\\b", "a\\\\b", "a\\\\b"},
        EscapeCase{{"QuoteOnlyInTheTable"}, "Say\"Hi\"", "Say\"Hi\"", "Say\\x22Hi\\x22"}),
    RowName);

TEST(Copy, TakesTheSelectedRowsInTheOrderShownAndNothingWithoutSelection) {
    OpenTable table(MixedDll());
    table.Commands.CopySelected();
    EXPECT_FALSE(table.Services.Clipboard);
    table.Commands.SortBy(std::int32_t(C::Name));
    table.Commands.SortBy(std::int32_t(C::Name)); // 5 1 6 7 3 4 2
    table.Services.SelectRows({1, 2, 6}, 2);
    table.Commands.CopySelected();
    const std::string text = *table.Services.Clipboard;
    EXPECT_TRUE(
        text.starts_with("ordinal\thint\tname\taddress\tforwarder\tdemangled\n1\t0\tbeta\t0x"))
        << text;
    EXPECT_NE(text.find("\n6\t4\talpha\t\tk32.Abc\t\n2\t\t\t0x"), std::string::npos) << text;
    table.Commands.CopySelectedNames();
    EXPECT_EQ(table.Services.Clipboard, "beta\nalpha\n"); // ordinal 2 has no name
}

TEST(Details, ShowTheCurrentRowsFactsOrThePath) {
    OpenTable table(MixedDll());
    EXPECT_EQ(table.Services.Details, Escaped(MixedDll().u16string()));
    table.Services.SelectRows({3}, 3);
    table.Commands.CurrentRowChanged();
    EXPECT_EQ(ToUtf8(table.Services.Details).substr(0, 80),
              std::string("Name: ?Size@Widget@@QEBAHH@Z\r\nDemangled: public: int __cdecl "
                          "Widget::Size(int) const\r\nOrdinal: 4\r\n")
                  .substr(0, 80));
    table.Services.SelectRows({2}, 2);
    table.Commands.CurrentRowChanged();
    // The system folder is this machine's: for a PE32 image, its SysWOW64 where it has one.
    const std::string system = PathBytes(SystemFolders::OfThisMachine().For(false));
    EXPECT_EQ(ToUtf8(table.Services.Details),
              "Name: Alpha\r\nOrdinal: 3\r\nHint: 1\r\nForwarded to: k32.Zed\r\nResolves to: "
              "K32.dll!Zed (ordinal 1, address 0x00001000)\r\nSystem folder: " +
                  system);
    table.Services.SelectRows({5}, 5);
    table.Commands.CurrentRowChanged();
    EXPECT_NE(ToUtf8(table.Services.Details)
                  .find("\r\nResolves to: none (K32.dll exports no "
                        "name Abc)\r\nSystem folder: "),
              std::string::npos)
        << ToUtf8(table.Services.Details);
}

// The path stands where no row is current, escaped as the other lines are, so that it cannot
// pass for another text and a copy of the pane unescapes it whole.
TEST(Details, ShowThePathEscaped) {
    ScratchDir scratch;
    const auto path = scratch / u"rtl\u202Eevil.dll";
    WriteFile(path, WritePe(NamedExports({"Alpha"})).Bytes);
    OpenTable table(path);
    EXPECT_EQ(table.Services.Details, Escaped(path.u16string()));
    EXPECT_TRUE(table.Services.Details.ends_with(u"rtl\\u{202E}evil.dll"));
}

std::vector<std::string> Filled(const std::string& k32Zed, const std::string& k32Abc) {
    return {"", "", k32Zed, "", "", k32Abc, ""};
}

TEST(ResolvedColumn, FillsInStepsThenSortsAgainKeepingTheSelection) {
    OpenTable table(MixedDll());
    EXPECT_EQ(table.Services.FillsStarted, 1);
    table.Commands.SortBy(std::int32_t(C::Resolved));
    // Unfilled cells sort as empty: every row in ordinal order.
    EXPECT_EQ(table.Ordinals(), (Ordinals{"1", "2", "3", "4", "5", "6", "7"}));
    table.Services.SelectRows({5}, 5); // ordinal 6

    // A step resolves one forwarder at least, however short its time.
    EXPECT_TRUE(table.Commands.FillResolved(std::chrono::steady_clock::duration::zero()));
    EXPECT_EQ(table.Column(C::Resolved), Filled("K32.dll!Zed (ordinal 1, address 0x00001000)", ""));
    EXPECT_EQ(table.Services.RedrawnColumns,
              (std::vector<std::int32_t>{std::int32_t(C::Resolved)}));
    EXPECT_EQ(table.Ordinals(), (Ordinals{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_FALSE(table.Commands.ResolvedFilled());

    EXPECT_FALSE(table.Commands.FillResolved(std::chrono::steady_clock::duration::zero()));
    EXPECT_TRUE(table.Commands.ResolvedFilled());
    EXPECT_EQ(table.Ordinals(), (Ordinals{"3", "6", "1", "2", "4", "5", "7"}));
    EXPECT_EQ(table.Column(C::Resolved)[1], "none (K32.dll exports no name Abc)");
    EXPECT_EQ(table.Services.Selected, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(table.Services.Current, 1);
    EXPECT_FALSE(table.Commands.FillResolved(std::chrono::steady_clock::duration::zero()));

    table.Commands.SortBy(std::int32_t(C::Resolved));
    EXPECT_EQ(table.Ordinals(), (Ordinals{"6", "3", "1", "2", "4", "5", "7"}));
}

TEST(ResolvedColumn, JoinsTheFilterOnceFilled) {
    OpenTable table(MixedDll());
    table.Commands.SetFilter(u"NO NAME");
    EXPECT_EQ(table.Ordinals(), Ordinals{});
    while (table.Commands.FillResolved(std::chrono::milliseconds(5)))
        EXPECT_EQ(table.Ordinals(), Ordinals{});
    EXPECT_EQ(table.Ordinals(), Ordinals{"6"});
    EXPECT_EQ(table.Services.Status, u"1 of 7 exports");
    table.Commands.SetFilter(u"NO NAMES");
    EXPECT_EQ(table.Ordinals(), Ordinals{});
}

TEST(ResolvedColumn, AChosenSystemFolderIsUsedAndTheColumnFillsAgain) {
    ScratchDir scratch;
    std::filesystem::create_directories(scratch / "image");
    std::filesystem::create_directories(scratch / "system");
    WriteFile(scratch / "system" / "Elsewhere.dll", WritePe(NamedExports({"Fn"})).Bytes);
    PeRecipe recipe;
    recipe.Exports = {Export("Far", "elsewhere.Fn")};
    const std::filesystem::path image = WriteImage(scratch, "image/far.dll", WritePe(recipe));
    OpenTable table(image);
    while (table.Commands.FillResolved(std::chrono::milliseconds(5))) {
    }
    EXPECT_TRUE(table.Column(C::Resolved)[0].starts_with("none (module elsewhere.dll not found"))
        << table.Column(C::Resolved)[0];
    const std::filesystem::path machine = SystemFolders::OfThisMachine().For(false);

    // Cancelling the dialog changes nothing.
    table.Commands.ChooseSystemFolder();
    ASSERT_EQ(table.Services.FolderDialogFolders.size(), 1u);
    EXPECT_EQ(table.Services.FolderDialogFolders[0], machine.u16string());
    EXPECT_EQ(table.Services.FillsStarted, 1);
    EXPECT_TRUE(table.Commands.ResolvedFilled());

    table.Services.SelectRows({0}, 0);
    table.Services.FolderDialogAnswer = (scratch / "system").u16string();
    table.Commands.ChooseSystemFolder();
    EXPECT_EQ(table.Services.FillsStarted, 2);
    EXPECT_EQ(table.Column(C::Resolved), std::vector<std::string>{""});
    EXPECT_FALSE(table.Commands.FillResolved(std::chrono::milliseconds(5)));
    EXPECT_EQ(table.Column(C::Resolved),
              std::vector<std::string>{"Elsewhere.dll!Fn (ordinal 1, address 0x00001000)"});
    EXPECT_TRUE(ToUtf8(table.Services.Details)
                    .ends_with("\r\nSystem folder: " + PathBytes(scratch / "system")))
        << ToUtf8(table.Services.Details);
    EXPECT_EQ(table.Commands.SystemFolderUsed(), scratch / "system");

    // The folder stays this window's choice for the next file it opens.
    EXPECT_TRUE(table.Commands.OpenPath(image.u16string()));
    EXPECT_FALSE(table.Commands.FillResolved(std::chrono::milliseconds(5)));
    EXPECT_EQ(table.Column(C::Resolved)[0], "Elsewhere.dll!Fn (ordinal 1, address 0x00001000)");
}

TEST(Open, SetsCaptionStatusAndTooltipAndSelectsTheRowAsked) {
    ScriptedTable table;
    std::shared_ptr<const ExportTable> read =
        std::make_shared<const ExportTable>(ReadExportTable(MixedDll().u16string()));
    EXPECT_TRUE(table.Commands.OpenTable(MixedDll().u16string(), read, 4));
    EXPECT_EQ(table.Services.Caption, u"mixed.dll - Export Table");
    EXPECT_EQ(table.Services.Status, u"7 exports");
    EXPECT_EQ(table.Services.StatusTooltip, MixedDll().u16string());
    EXPECT_EQ(table.Services.Selected, (std::vector<std::int32_t>{4}));
    EXPECT_EQ(table.Services.Current, 4);
    EXPECT_TRUE(table.Services.Details.starts_with(u"Name: \u00E9t\u00E9\r\n"));
}

TEST(Open, OneExportIsSaidInTheSingular) {
    ScratchDir scratch;
    OpenTable table(WriteImage(scratch, "one.dll", WritePe(NamedExports({"Only"}))));
    EXPECT_EQ(table.Services.Status, u"1 export");
    table.Commands.SetFilter(u"x");
    EXPECT_EQ(table.Services.Status, u"0 of 1 export");
}

TEST(Open, ADamagedImageShowsTheRowsBeforeTheDamageAndSaysWhatIsDamaged) {
    ScratchDir scratch;
    PeImage image = WritePe(NamedExports({"One", "Two", "Three"}));
    image.SetNameRva(2, image.RvaBeyondImage());
    const std::filesystem::path path = WriteImage(scratch, "damaged.dll", image);
    OpenTable table(path);
    EXPECT_EQ(table.Column(C::Name), (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(ToUtf8(table.Services.Status),
              "2 exports; The export data is damaged: export name 3 of 3 lies outside the file.");
}

struct UnreadableCase : NamedRow {
    const char* Bytes; // nullptr: no file at all
    const char* Box;
};

class Unreadable : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(Unreadable, OpensNothingAndKeepsWhatTheWindowShowed) {
    const UnreadableCase& row = GetParam();
    ScratchDir scratch;
    const std::filesystem::path bad = scratch / "bad.dll";
    if (row.Bytes)
        WriteFile(bad, std::string_view(row.Bytes));
    OpenTable table(MixedDll());
    EXPECT_FALSE(table.Commands.OpenPath(bad.u16string()));
    ASSERT_EQ(table.Services.Boxes.size(), 1u);
    EXPECT_EQ(ToUtf8(table.Services.Boxes[0].Prompt), row.Box);
    EXPECT_EQ(table.Services.Boxes[0].Title, u"API call: File APIs");
    EXPECT_EQ(table.Services.Caption, u"mixed.dll - Export Table");
    EXPECT_EQ(table.Commands.ShownCount(), 7);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Unreadable,
    ::testing::Values(UnreadableCase{{"Missing"}, nullptr, "The DLL file was invalid!"},
                      UnreadableCase{{"NotAnImage"},
                                     "plain text",
                                     "The file is not a PE image: it does not start with \"MZ\"."}),
    RowName);

TEST(Open, ChoosesAFileStartingInTheShownFilesFolder) {
    OpenTable table(MixedDll());
    EXPECT_FALSE(table.Commands.ChooseAndOpen());
    ASSERT_EQ(table.Services.FileDialogFolders.size(), 1u);
    EXPECT_EQ(table.Services.FileDialogFolders[0], MixedDll().parent_path().u16string() + u"/");
}

} // namespace
} // namespace orvane::testing
