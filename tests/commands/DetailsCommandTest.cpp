// The commands beyond Open and Find, over scripted services: an entry's details (plain,
// forwarded, decorated), the file's summary, the three copies, a path dropped or chosen, and a
// file that changed after it was listed.
#include "commands/AppTitle.h"
#include "commands/DecimalText.h"
#include "commands/ExportDetails.h"
#include "common/Utf8.h"
#include "enumeration/ExportTableReader.h"
#include "tests/fixtures/LinkedDll.h"
#include "tests/fixtures/PeWriter.h"
#include "tests/fixtures/ScratchDir.h"
#include "tests/fixtures/WriteFile.h"
#include "tests/support/NamedRow.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TestDlls.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

// Ordinals from 10 on (lld-link writes ordinal base 0 and leaves the slots below empty); a plain
// export, a forwarder, names that MSVC and the Itanium C++ ABI decorate, and one export without
// a name. Beside it the forwarder's target, KERNEL32.DLL from the PE writer, which the details
// box resolves before any system folder.
const std::filesystem::path& DetailsDll() {
    static ScratchDir scratch;
    static const std::filesystem::path dll = [] {
        DllRecipe recipe;
        recipe.Name = "details";
        recipe.Source = "int Alpha(void) { return 1; }\nint Omega(void) { return 2; }\n";
        recipe.Exports = {"Alpha @10", "Tick=kernel32.GetTickCount @11",
                          "?Size@Widget@@QEBAHH@Z=Alpha @12", "_ZNK6Widget4SizeEi=Alpha @13",
                          "Hidden=Omega @14 NONAME"};
        WriteFile(scratch / "KERNEL32.DLL", WritePe(NamedExports({"GetTickCount"}, true)).Bytes);
        return LinkDll(recipe, scratch.Path());
    }();
    return dll;
}

// The window after listing the file at path.
struct Listed : ScriptedCommands {
    explicit Listed(const std::filesystem::path& path) {
        Commands.Guarded([&] { Commands.OpenPath(PathText(path)); });
        EXPECT_TRUE(Services->Boxes.empty());
    }
    // Selects the entry of that name.
    void Select(const Text& name) {
        const std::int32_t index =
            Services->ListFind(name + u"(...)", 0, Services->ListCount() - 1);
        ASSERT_GE(index, 0) << ToUtf8(name);
        Services->SetListIndex(index);
    }
    const BoxShown& OnlyBox() {
        EXPECT_EQ(Services->Boxes.size(), 1u);
        return Services->Boxes.back();
    }
};

std::string Hex8(std::uint32_t value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "0x%08X", static_cast<unsigned>(value));
    return digits;
}

struct DetailsCase : NamedRow {
    const char16_t* Entry;
    bool Forwarded;
    bool Demangled;
};

class DetailsBox : public ::testing::TestWithParam<DetailsCase> {};

TEST_P(DetailsBox, ShowsTheExportsFactsOneALineTitledWithItsName) {
    const DetailsCase& row = GetParam();
    Listed window(DetailsDll());
    window.Select(row.Entry);
    window.Commands.Guarded(&ViewAPIsCommands::ShowDetails);

    const BoxShown& box = window.OnlyBox();
    EXPECT_EQ(box.Style, 0);
    EXPECT_EQ(box.Title, Text(row.Entry));
    // The oracle for the numbers is the table reader, which its own tests hold against objdump.
    const ExportTable table = ReadExportTable(PathText(DetailsDll()));
    const auto hint = static_cast<std::uint32_t>(window.Services->ListIndex());
    const ExportEntry entry = *table.Named(hint);
    std::vector<std::string> lines;
    const std::string text = ToUtf8(box.Prompt);
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    std::vector<std::string> expected = {"Name: " + ToUtf8(row.Entry)};
    if (row.Demangled) {
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[1].rfind("Demangled: ", 0), 0u) << lines[1];
        EXPECT_NE(lines[1].find("Widget"), std::string::npos) << lines[1];
        EXPECT_NE(lines[1].find("Size"), std::string::npos) << lines[1];
        expected.push_back(lines[1]);
    }
    expected.push_back("Ordinal: " + std::to_string(entry.Ordinal));
    expected.push_back("Hint: " + std::to_string(hint));
    expected.push_back(row.Forwarded ? "Forwarded to: kernel32.GetTickCount"
                                     : "Address: " + Hex8(entry.Rva));
    if (row.Forwarded)
        expected.push_back(
            "Resolves to: KERNEL32.DLL!GetTickCount (ordinal 1, address 0x00001000)");
    EXPECT_EQ(lines, expected);
    EXPECT_GE(entry.Ordinal, 10u);
}

INSTANTIATE_TEST_SUITE_P(
    Exports, DetailsBox,
    ::testing::Values(DetailsCase{{"plain"}, u"Alpha", false, false},
                      DetailsCase{{"forwarded"}, u"Tick", true, false},
                      DetailsCase{{"msvc"}, u"?Size@Widget@@QEBAHH@Z", false, true},
                      DetailsCase{{"itanium"}, u"_ZNK6Widget4SizeEi", false, true}),
    RowName);

// Every line of the box has its texts from files escaped once, so that a copy of any part of
// it unescapes to the real text; the resolution's line among them, which carries its escapes.
TEST(DetailsCommand, EachLineIsEscapedOnceAsAWhole) {
    ScratchDir scratch;
    WriteFile(scratch / "KERNEL32.DLL", WritePe(NamedExports({"GetTickCount"})).Bytes);
    PeRecipe recipe;
    PeExport forwarder;
    forwarder.Name = "Tab\tName";
    forwarder.Forwarder = "KERNEL32.Tab\tName";
    recipe.Exports = {forwarder};
    const auto path = scratch / "tabs.dll";
    WriteFile(path, WritePe(recipe).Bytes);
    Listed window(path);
    window.Select(u"Tab\tName");
    window.Commands.Guarded(&ViewAPIsCommands::ShowDetails);
    const std::string text = ToUtf8(window.OnlyBox().Prompt);
    EXPECT_EQ(text.rfind("Name: Tab\\tName\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("\r\nForwarded to: KERNEL32.Tab\\tName\r\nResolves to: "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Tab\\tName)"), std::string::npos) << text;
    EXPECT_EQ(text.find("\\\\"), std::string::npos) << "escaped twice: " << text;
    // The list draws the name escaped, and its Copy gives the name itself.
    window.Commands.Guarded(&ViewAPIsCommands::CopySelectedName);
    EXPECT_EQ(window.Services->Clipboard, Text(u"Tab\tName"));
}

TEST(DetailsCommand, NothingSelectedShowsNothing) {
    Listed window(DetailsDll());
    window.Commands.Guarded(&ViewAPIsCommands::ShowDetails);
    EXPECT_TRUE(window.Services->Boxes.empty());
}

// Details and Export Table alike.
TEST(DetailsCommand, AFileChangedSinceItWasListedIsReportedNotShown) {
    for (const auto command :
         {&ViewAPIsCommands::ShowDetails, &ViewAPIsCommands::OpenExportTable}) {
        ScratchDir scratch;
        const auto path = scratch / "changing.dll";
        std::filesystem::copy_file(DetailsDll(), path);
        Listed window(path);
        window.Select(u"Tick");
        // Another DLL now lies under the listed path.
        std::filesystem::copy_file(Dlls().Sample, path,
                                   std::filesystem::copy_options::overwrite_existing);
        window.Commands.Guarded(command);

        const BoxShown& box = window.OnlyBox();
        EXPECT_EQ(box.Style, 48);
        EXPECT_EQ(box.Title, std::nullopt);
        EXPECT_NE(box.Prompt.find(u"has changed since it was listed"), Text::npos);
        EXPECT_TRUE(window.Services->TableRequests.empty());
    }
}

// The empty names at the end of the name table give no event, so the list is shorter than the
// table's names: the file is still the one listed.
TEST(DetailsCommand, EmptyNamesAtTheEndOfTheTableAreNoChangeToTheFile) {
    ScratchDir scratch;
    const auto path = scratch / "empty-names.dll";
    WriteFile(path, WritePe(NamedExports({"Alpha", "Beta", "", ""})).Bytes);
    Listed window(path);
    ASSERT_EQ(window.Services->ListCount(), 2);
    // Nothing selected: the export table window compares the counts alone.
    window.Commands.Guarded(&ViewAPIsCommands::OpenExportTable);
    EXPECT_EQ(window.Services->TableRequests.size(), 1u);
    EXPECT_TRUE(window.Services->Boxes.empty());
    window.Select(u"Beta");
    window.Commands.Guarded(&ViewAPIsCommands::ShowDetails);
    const BoxShown& box = window.OnlyBox();
    EXPECT_EQ(box.Title, Text(u"Beta"));
    EXPECT_EQ(box.Prompt.find(u"has changed"), Text::npos) << ToUtf8(box.Prompt);
}

TEST(DetailsCommand, TheTableIsReadOnceAfterEachListing) {
    ScratchDir scratch;
    const auto path = scratch / "kept.dll";
    std::filesystem::copy_file(DetailsDll(), path);
    Listed window(path);
    window.Select(u"Alpha");
    window.Commands.Guarded(&ViewAPIsCommands::ShowDetails);
    // The file goes away: the details already read still answer, until the next listing.
    std::filesystem::remove(path);
    window.Commands.Guarded(&ViewAPIsCommands::ShowDetails);
    ASSERT_EQ(window.Services->Boxes.size(), 2u);
    EXPECT_EQ(window.Services->Boxes[1].Prompt, window.Services->Boxes[0].Prompt);
}

// Export Table...: the listed file and its table as read, with the selected entry's row in
// ordinal order, which is not the list's name table order.
struct TableRequestCase : NamedRow {
    const char16_t* Selected; // nullptr: none
    std::optional<std::size_t> Row;
};

class ExportTableRequestTest : public ::testing::TestWithParam<TableRequestCase> {};

TEST_P(ExportTableRequestTest, OpensTheListedTableAtTheSelectedEntrysRow) {
    Listed window(DetailsDll());
    if (GetParam().Selected != nullptr)
        window.Select(GetParam().Selected);
    window.Commands.Guarded(&ViewAPIsCommands::OpenExportTable);

    EXPECT_TRUE(window.Services->Boxes.empty());
    ASSERT_EQ(window.Services->TableRequests.size(), 1u);
    const ExportTableRequest& request = window.Services->TableRequests[0];
    EXPECT_EQ(request.Path, PathText(DetailsDll()));
    ASSERT_NE(request.Table, nullptr);
    EXPECT_EQ(request.Table->Size(), 5u);
    EXPECT_EQ(request.SelectedRow, GetParam().Row);
    if (GetParam().Row) {
        EXPECT_EQ(ExportText(request.Table->Entry(*GetParam().Row).Name), GetParam().Selected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ExportTableRequestTest,
    ::testing::Values(TableRequestCase{{"NoneSelected"}, nullptr, std::nullopt},
                      TableRequestCase{{"FirstOrdinal"}, u"Alpha", 0},
                      TableRequestCase{{"Forwarder"}, u"Tick", 4},
                      TableRequestCase{{"FirstInTheList"}, u"?Size@Widget@@QEBAHH@Z", 1}),
    RowName);

TEST(ExportTableCommand, WithNothingListedOrAFailedOpenTheWindowAsksForAFile) {
    ScriptedCommands window;
    window.Commands.Guarded(&ViewAPIsCommands::OpenExportTable);
    window.Commands.Guarded([&] { window.Commands.OpenPath(PathText(Dlls().Folder / "no.dll")); });
    window.Commands.Guarded(&ViewAPIsCommands::OpenExportTable);

    ASSERT_EQ(window.Services->TableRequests.size(), 2u);
    for (const ExportTableRequest& request : window.Services->TableRequests) {
        EXPECT_TRUE(request.Path.empty());
        EXPECT_EQ(request.Table, nullptr);
        EXPECT_EQ(request.SelectedRow, std::nullopt);
    }
}

// With no entry to compare, Export Table compares the counts of a whole listing.
TEST(ExportTableCommand, AFileChangedSinceItWasListedOpensNoWindowWithNothingSelected) {
    ScratchDir scratch;
    const auto path = scratch / "changing.dll";
    std::filesystem::copy_file(DetailsDll(), path);
    Listed window(path);
    std::filesystem::copy_file(Dlls().Sample, path,
                               std::filesystem::copy_options::overwrite_existing);
    window.Commands.Guarded(&ViewAPIsCommands::OpenExportTable);

    EXPECT_NE(window.OnlyBox().Prompt.find(u"has changed since it was listed"), Text::npos);
    EXPECT_TRUE(window.Services->TableRequests.empty());
}

TEST(FileSummary, GivesTheImagesFactsAndCounts) {
    Listed window(DetailsDll());
    window.Commands.Guarded(&ViewAPIsCommands::ShowFileSummary);
    const BoxShown& box = window.OnlyBox();
    EXPECT_EQ(box.Style, 0);
    EXPECT_EQ(box.Title, Text(u"About This File"));
    const std::string text = ToUtf8(box.Prompt);
    for (const char* line :
         {"File: ", "Machine: x64\r\n", "Format: PE32+\r\n", "DLL name: details.dll\r\n",
          "Ordinal base: 0\r\n", "Exports: 5\r\n", "With a name: 4\r\n",
          "Without a name: 1, the first at ordinal 14\r\n", "Forwarded: 1"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in:\n" << text;
}

TEST(CopyCommands, CopyTheSelectedNameEveryNameAndTheTable) {
    Listed window(DetailsDll());
    window.Commands.Guarded(&ViewAPIsCommands::CopySelectedName);
    EXPECT_EQ(window.Services->Clipboard, std::nullopt); // nothing selected, nothing copied

    window.Select(u"Tick");
    window.Commands.Guarded(&ViewAPIsCommands::CopySelectedName);
    EXPECT_EQ(window.Services->Clipboard, Text(u"Tick"));

    window.Commands.Guarded(&ViewAPIsCommands::CopyAllNames);
    Text all;
    for (const Text& entry : window.Entries())
        all += entry.substr(0, entry.size() - 5) + u"\n";
    EXPECT_EQ(window.Services->Clipboard, all);

    window.Commands.Guarded(&ViewAPIsCommands::CopyTable);
    ASSERT_TRUE(window.Services->Clipboard);
    const std::string table = ToUtf8(*window.Services->Clipboard);
    EXPECT_EQ(table.rfind("ordinal\thint\tname\taddress\tforwarder\tdemangled\n", 0), 0u) << table;
    // Every export, the one without a name too, one a line after the header.
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 6);
    EXPECT_NE(table.find("\tkernel32.GetTickCount\t"), std::string::npos) << table;
    EXPECT_TRUE(window.Services->Boxes.empty());
}

TEST(CopyCommands, NamesHoldingLineBreaksStayOneALine) {
    ScriptedCommands window;
    window.Fill({u"Two\nLines", u"Tab\tAnd\\Slash"});
    window.Commands.Guarded(&ViewAPIsCommands::CopyAllNames);
    EXPECT_EQ(window.Services->Clipboard, Text(u"Two\\nLines\nTab\\tAnd\\\\Slash\n"));
}

TEST(ChooseAndOpen, StartsInTheLastFolderAndListsTheChosenFile) {
    ScriptedCommands window;
    const Text sample = PathText(Dlls().Sample);
    window.Open(u"C:\\Windows\\System32\\missing.dll");
    window.Services->FileDialogAnswer = sample;
    window.Commands.Guarded(&ViewAPIsCommands::ChooseAndOpen);
    ASSERT_EQ(window.Services->FileDialogFolders.size(), 1u);
#ifdef _WIN32
    EXPECT_EQ(window.Services->FileDialogFolders[0], u"C:\\Windows\\System32\\");
#else
    // Read as the file layer reads a path that names nothing as it is.
    EXPECT_EQ(window.Services->FileDialogFolders[0], u"C:/Windows/System32/");
#endif
    EXPECT_EQ(window.Entries(), Dlls().SampleEntries);

    // Cancelled: nothing changes.
    window.Services->FileDialogAnswer.reset();
    const std::size_t boxes = window.Services->Boxes.size();
    window.Commands.Guarded(&ViewAPIsCommands::ChooseAndOpen);
    EXPECT_EQ(window.Entries(), Dlls().SampleEntries);
    EXPECT_EQ(window.Services->Boxes.size(), boxes);
    ASSERT_EQ(window.Services->FileDialogFolders.size(), 2u);
    EXPECT_EQ(window.Services->FileDialogFolders[1],
              sample.substr(0, sample.find_last_of(u"/") + 1));
}

#ifndef _WIN32
// The proposed path joins the system folder and the file name with a backslash; the file layer
// reads it as a separator unless the path names a file as it is, and so does the start folder.
TEST(ChooseAndOpen, StartsInTheFolderThatTheFileLayerReadsInThePath) {
    ScratchDir scratch;
    std::filesystem::create_directory(scratch / "system32");
    WriteFile(scratch / "odd\\name.dll", "");
    const Text root = PathText(scratch.Path()) + u"/";
    const struct {
        Text Path;
        Text Folder;
    } rows[] = {
        {root + u"system32\\shell32.dll", root + u"system32/"},
        {root + u"system32/shell32.dll", root + u"system32/"},
        {root + u"odd\\name.dll", root},
    };
    for (const auto& row : rows) {
        ScriptedCommands window;
        window.Open(row.Path);
        window.Commands.Guarded(&ViewAPIsCommands::ChooseAndOpen);
        ASSERT_EQ(window.Services->FileDialogFolders.size(), 1u);
        EXPECT_EQ(window.Services->FileDialogFolders[0], row.Folder) << ToUtf8(row.Path);
    }
}
#endif

} // namespace
} // namespace orvane::testing
