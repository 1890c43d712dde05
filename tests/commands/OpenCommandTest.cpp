// The Open command through scripted services: its defaults, the listing, and each way it fails.
#include "commands/AppTitle.h"
#include "commands/DecimalText.h"
#include "common/Utf8.h"
#include "folders/FolderPlatformPosix.h"
#include "tests/fixtures/ScratchDir.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TestDlls.h"

#include "tests/support/NamedRow.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace orvane::testing {
namespace {

Text CaptionFor(std::size_t count) {
    return ApplicationTitle() + u" " + DecimalText(static_cast<std::int64_t>(count)) + u" Api's";
}

void ExpectOpenPrompt(const PromptShown& prompt) {
    EXPECT_EQ(prompt.Prompt, u"Enter DLL file.");
    EXPECT_EQ(prompt.Title, u"DLL APIs");
}

void ExpectOpenPrompt(const PromptShown& prompt, const Text& expectedDefault) {
    ExpectOpenPrompt(prompt);
    EXPECT_EQ(prompt.Default, expectedDefault);
}

TEST(OpenCommand, FirstClickProposesShell32AndListsTheChosenDll) {
    ScriptedCommands window;
    window.Open(PathText(Dlls().Sample));

    ASSERT_EQ(window.Services->Prompts.size(), 1u);
    ExpectOpenPrompt(window.Services->Prompts[0]); // its default: the test below
    EXPECT_TRUE(window.Services->Boxes.empty());
    EXPECT_EQ(window.Entries(), Dlls().SampleEntries);
    EXPECT_EQ(window.Services->Caption, CaptionFor(Dlls().SampleEntries.size()));
}

// The folders of a Wine prefix, whatever the test process's own environment says.
ViewAPIsCommands::PathInfoFactory FoldersOfPrefix(const std::filesystem::path& prefix) {
    return [prefix] {
        PosixFolderRoots roots = SystemPosixFolderRoots();
        roots.Environment = [prefix, environment = std::move(roots.Environment)](
                                const char* name) -> std::optional<std::string> {
            if (std::string_view(name) == "WINEPREFIX")
                return prefix.string();
            return environment(name);
        };
        return FilePathInfo(MakePosixFolderPlatform(std::move(roots)));
    };
}

TEST(OpenCommand, AcceptedFirstDefaultListsShell32OfTheSystemFolder) {
    ScratchDir prefix;
    const auto system32 = prefix / "drive_c" / "windows" / "system32";
    std::filesystem::create_directories(system32);
    std::filesystem::copy_file(Dlls().Sample, system32 / "shell32.dll");
    // The system folder of the prefix, ending in the separator every folder answer ends in.
    const Text expected = prefix.Path().u16string() + u"/drive_c/windows/system32\\shell32.dll";

    ScriptedCommands window(FoldersOfPrefix(prefix.Path()));
    window.Open(expected); // the user presses OK on what is proposed
    ASSERT_EQ(window.Services->Prompts.size(), 1u);
    ExpectOpenPrompt(window.Services->Prompts[0], expected);
    EXPECT_TRUE(window.Services->Boxes.empty());
    EXPECT_EQ(window.Entries(), Dlls().SampleEntries);
}

TEST(OpenCommand, APathPastedInQuotesIsListedWithoutThemAndProposedAsTyped) {
    ScriptedCommands window;
    const Text quoted = u"\"" + PathText(Dlls().Sample) + u"\"";
    window.Open(quoted);
    window.Open(quoted);

    EXPECT_TRUE(window.Services->Boxes.empty());
    EXPECT_EQ(window.Entries(), Dlls().SampleEntries);
    ASSERT_EQ(window.Services->Prompts.size(), 2u);
    ExpectOpenPrompt(window.Services->Prompts[1], quoted);
    // After each listing the keys act on the list again.
    EXPECT_EQ(window.Services->ListFocused, 2);
}

TEST(OpenCommand, LaterClickProposesTheLastPathAndListsAfreshNotTwice) {
    ScriptedCommands window;
    const Text sample = PathText(Dlls().Sample);
    window.Open(sample);
    window.Open(sample);

    ASSERT_EQ(window.Services->Prompts.size(), 2u);
    ExpectOpenPrompt(window.Services->Prompts[1], sample);
    EXPECT_EQ(window.Entries(), Dlls().SampleEntries);
    EXPECT_EQ(window.Services->Caption, CaptionFor(Dlls().SampleEntries.size()));
}

TEST(OpenCommand, CancelEmptiesTheListShowsTheErrorAndProposesShell32Again) {
    ScriptedCommands window;
    window.Open(PathText(Dlls().Sample));
    const Text filledCaption = window.Services->Caption;
    window.Open(u""); // a cancelled prompt answers the empty text
    window.Open(u"");

    ASSERT_EQ(window.Services->Prompts.size(), 3u);
    ExpectOpenPrompt(window.Services->Prompts[1], PathText(Dlls().Sample));
    ExpectOpenPrompt(window.Services->Prompts[2], window.Services->Prompts[0].Default);
    ASSERT_EQ(window.Services->Boxes.size(), 2u);
    const BoxShown& box = window.Services->Boxes[0];
    EXPECT_EQ(box.Prompt, u"The DLL file was invalid!");
    EXPECT_EQ(box.Style, 65584);
    EXPECT_EQ(box.Title, Text(u"API call: File APIs"));
    // The caption is set only once the box has closed.
    EXPECT_EQ(box.CaptionMeanwhile, filledCaption);
    EXPECT_TRUE(window.Entries().empty());
    EXPECT_EQ(window.Services->Caption, CaptionFor(0));
}

// Files that cannot be listed at all: the error box, an empty list, a count of 0.
struct UnlistableCase : NamedRow {
    const char* FileName; // in the fixtures' folder; "" is the folder itself
    const char16_t* Description;
    bool WholeText; // false: the description only starts with it
};

class OpenUnlistable : public ::testing::TestWithParam<UnlistableCase> {};

TEST_P(OpenUnlistable, ShowsTheErrorAndLeavesTheListEmpty) {
    ScriptedCommands window;
    window.Open(PathText(Dlls().Sample));
    window.Open(PathText(Dlls().Folder / GetParam().FileName));

    ASSERT_EQ(window.Services->Boxes.size(), 1u);
    const BoxShown& box = window.Services->Boxes[0];
    if (GetParam().WholeText)
        EXPECT_EQ(box.Prompt, GetParam().Description);
    else
        EXPECT_EQ(box.Prompt.rfind(GetParam().Description, 0), 0u) << ToUtf8(box.Prompt);
    EXPECT_EQ(box.Style, 65584);
    EXPECT_EQ(box.Title, Text(u"API call: File APIs"));
    EXPECT_TRUE(window.Entries().empty());
    EXPECT_EQ(window.Services->Caption, CaptionFor(0));
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenUnlistable,
    ::testing::Values(
        UnlistableCase{{"missing"}, "no-such.dll", u"The DLL file was invalid!", true},
        UnlistableCase{{"folder"}, "", u"The DLL file was invalid!", true},
        UnlistableCase{{"not_an_image"}, "sample.c", u"The file is not a PE image: ", false}),
    RowName);

TEST(OpenCommand, ErrorInTheMiddleOfAListingKeepsTheNamesBeforeIt) {
    ScriptedCommands window;
    window.Open(PathText(Dlls().Damaged));

    const std::vector<Text> before(Dlls().SampleEntries.begin(),
                                   Dlls().SampleEntries.begin() +
                                       static_cast<std::ptrdiff_t>(Dlls().DamagedAt));
    EXPECT_EQ(window.Entries(), before);
    ASSERT_EQ(window.Services->Boxes.size(), 1u);
    EXPECT_EQ(window.Services->Boxes[0].Style, 65584);
    EXPECT_EQ(window.Services->Boxes[0].Title, Text(u"API call: File APIs"));
    EXPECT_EQ(window.Services->Boxes[0].Prompt,
              u"The export data is damaged: export name " +
                  DecimalText(static_cast<std::int64_t>(Dlls().DamagedAt + 1)) + u" of " +
                  DecimalText(static_cast<std::int64_t>(Dlls().SampleEntries.size())) +
                  u" lies outside the file.");
    EXPECT_EQ(window.Services->Caption, CaptionFor(before.size()));
    // The list was handed the names once, whole, before the box told of the error.
    EXPECT_EQ(window.Services->Batches, 1);
    EXPECT_EQ(window.Services->ListCountsBehindBoxes,
              std::vector<std::int32_t>{static_cast<std::int32_t>(before.size())});
}

TEST(OpenCommand, ErrorEscapingACommandIsShownNotThrownIntoTheToolkit) {
    ScriptedCommands window;
    window.Services->RaiseFromPrompt = RaisedError(5, u"Prompt", u"The prompt could not open.");
    window.Commands.Guarded(&ViewAPIsCommands::cmdViewAPIs_Click);

    ASSERT_EQ(window.Services->Boxes.size(), 1u);
    EXPECT_EQ(window.Services->Boxes[0].Prompt, u"The prompt could not open.");
    EXPECT_EQ(window.Services->Boxes[0].Style, 48);
    EXPECT_EQ(window.Services->Boxes[0].Title, Text(u"Prompt"));
    EXPECT_EQ(window.Services->Caption, u"View API's");
}

// A path from the command line, a drop or a file dialog: listed without a prompt, as if it had
// been typed into one, and proposed by the next Open.
TEST(OpenPath, ListsWithoutAPromptAndBecomesTheNextDefault) {
    ScriptedCommands window;
    const Text sample = PathText(Dlls().Sample);
    window.Commands.Guarded([&] { window.Commands.OpenPath(sample); });
    EXPECT_TRUE(window.Services->Prompts.empty());
    EXPECT_TRUE(window.Services->Boxes.empty());
    EXPECT_EQ(window.Entries(), Dlls().SampleEntries);
    EXPECT_EQ(window.Services->Caption, CaptionFor(Dlls().SampleEntries.size()));

    window.Open(sample);
    ASSERT_EQ(window.Services->Prompts.size(), 1u);
    ExpectOpenPrompt(window.Services->Prompts[0], sample);
}

TEST(OpenPath, AMissingFileShowsTheErrorAndAZeroCount) {
    ScriptedCommands window;
    window.Fill({u"Left", u"Over"});
    window.Commands.Guarded(
        [&] { window.Commands.OpenPath(PathText(Dlls().Folder / "no-such.dll")); });
    ASSERT_EQ(window.Services->Boxes.size(), 1u);
    EXPECT_EQ(window.Services->Boxes[0].Prompt, u"The DLL file was invalid!");
    EXPECT_EQ(window.Services->Boxes[0].Title, Text(u"API call: File APIs"));
    EXPECT_TRUE(window.Entries().empty());
    EXPECT_EQ(window.Services->Caption, CaptionFor(0));
}

} // namespace
} // namespace orvane::testing
