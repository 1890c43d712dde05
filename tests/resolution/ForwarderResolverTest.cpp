// The resolver over images from the fixture writer: names, ordinals, the folders searched, and
// every way a chain can fail.
#include "resolution/ForwarderResolver.h"
#include "tests/resolution/ResolutionFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::testing {
namespace {

enum class Where { App, System, Wow };

struct Image {
    Where Folder;
    std::string File;
    std::vector<std::string> Exports;
    bool Pe32Plus = true;
};

struct Case {
    const char* Label;
    std::vector<Image> Images; // the first holds the export resolved
    std::string Export;
    // "file!name #ordinal" for a target; else the error, {app}, {system} and {wow} standing for
    // the folders.
    std::string Expected;
    std::vector<std::string> Chain;
};

std::string Answer(const Resolution& resolution) {
    if (!resolution.Target)
        return resolution.Error;
    const ResolvedExport& target = *resolution.Target;
    return target.Module.filename().string() + "!" + target.Name.value_or("") + " #" +
           std::to_string(target.Ordinal);
}

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at; (at = text.find(what)) != std::string::npos;)
        text.replace(at, what.size(), with);
    return text;
}

// A chain of count forwarders: m0.dll!F -> m1.dll!F -> ... -> m<count>.dll!F, which has code.
std::vector<Image> LongChain(int count) {
    std::vector<Image> images;
    for (int i = 0; i < count; ++i)
        images.push_back(
            {Where::App, "m" + std::to_string(i) + ".dll", {"F=m" + std::to_string(i + 1) + ".F"}});
    images.push_back({Where::App, "m" + std::to_string(count) + ".dll", {"F"}});
    return images;
}

std::vector<std::string> LongChainTexts(int count) {
    std::vector<std::string> texts;
    for (int i = 1; i <= count; ++i)
        texts.push_back("m" + std::to_string(i) + ".F");
    return texts;
}

std::string LongChainSteps(int count) {
    std::string steps = "m0.dll!F";
    for (int i = 1; i <= count; ++i)
        steps += " -> m" + std::to_string(i) + ".dll!F";
    return steps;
}

std::vector<Case> Cases() {
    return {
        {"NameInTheSystemFolderIgnoringCase",
         {{Where::App, "a.dll", {"F=TARGET.Func"}},
          {Where::System, "Target.Dll", {"Other", "Func"}}},
         "F",
         "Target.Dll!Func #2",
         {"TARGET.Func"}},
        {"OrdinalThroughTheBaseGivesTheName",
         {{Where::App, "a.dll", {"F=b.#2"}}, {Where::System, "b.dll", {"One", "Two"}}},
         "F",
         "b.dll!Two #2",
         {"b.#2"}},
        {"ModuleWithAnExtensionKeepsIt",
         {{Where::App, "a.dll", {"F=b.drv.G"}}, {Where::System, "b.drv", {"G"}}},
         "F",
         "b.drv!G #1",
         {"b.drv.G"}},
        {"TheImagesFolderComesFirst",
         {{Where::App, "a.dll", {"F=b.G"}},
          {Where::App, "b.dll", {"X", "G"}},
          {Where::System, "b.dll", {"G"}}},
         "F",
         "b.dll!G #2",
         {"b.G"}},
        {"UnsortedNameTableIsSearchedThrough",
         {{Where::App, "a.dll", {"F=b.a"}}, {Where::System, "b.dll", {"b", "c", "a"}}},
         "F",
         "b.dll!a #3",
         {"b.a"}},
        {"ChainOfThreeHops",
         {{Where::App, "a.dll", {"F=b.G"}},
          {Where::System, "b.dll", {"G=c.#1"}},
          {Where::System, "c.dll", {"H=d.I"}},
          {Where::System, "d.dll", {"I"}}},
         "F",
         "d.dll!I #1",
         {"b.G", "c.#1", "d.I"}},
        // From a module in the system folder, the first image's folder is not searched.
        {"TheFolderIsTheForwardingModules",
         {{Where::App, "a.dll", {"F=b.G"}},
          {Where::System, "b.dll", {"G=d.I"}},
          {Where::App, "d.dll", {"I"}}},
         "F",
         "module d.dll not found in {system}",
         {"b.G", "d.I"}},
        {"Pe32LooksInTheWow64Folder",
         {{Where::App, "a.dll", {"F=c.G"}, false}, {Where::Wow, "c.dll", {"G"}, false}},
         "F",
         "c.dll!G #1",
         {"c.G"}},
        {"Pe32PlusDoesNotLookInTheWow64Folder",
         {{Where::App, "a.dll", {"F=c.G"}}, {Where::Wow, "c.dll", {"G"}}},
         "F",
         "module c.dll not found in {app}; {system}",
         {"c.G"}},
        {"MissingModule",
         {{Where::App, "a.dll", {"F=Missing.G"}}},
         "F",
         "module Missing.dll not found in {app}; {system}",
         {"Missing.G"}},
        {"MissingName",
         {{Where::App, "a.dll", {"F=b.Nope"}}, {Where::System, "b.dll", {"G"}}},
         "F",
         "b.dll exports no name Nope",
         {"b.Nope"}},
        {"MissingOrdinal",
         {{Where::App, "a.dll", {"F=b.#210"}}, {Where::System, "b.dll", {"G"}}},
         "F",
         "b.dll has no ordinal 210",
         {"b.#210"}},
        {"NameIsNotAnOrdinal",
         {{Where::App, "a.dll", {"F=b.#x1"}}, {Where::System, "b.dll", {"G"}}},
         "F",
         "b.dll exports no name #x1",
         {"b.#x1"}},
        {"NotAForwarder",
         {{Where::App, "a.dll", {"F=NoDot"}}},
         "F",
         "the forwarder NoDot is neither MODULE.NAME nor MODULE.#ORDINAL",
         {"NoDot"}},
        {"LoopBackToTheImage",
         {{Where::App, "a.dll", {"F=b.F"}}, {Where::App, "b.dll", {"F=a.F"}}},
         "F",
         "forwarding loops: a.dll!F -> b.dll!F -> a.dll!F",
         {"b.F", "a.F"}},
        {"LoopByOrdinalAndName",
         {{Where::App, "a.dll", {"F=b.G"}},
          {Where::App, "b.dll", {"G=c.#1"}},
          {Where::App, "c.dll", {"H=b.G"}}},
         "F",
         "forwarding loops: a.dll!F -> b.dll!G -> c.dll!#1 -> b.dll!G",
         {"b.G", "c.#1", "b.G"}},
        {"ThirtyTwoStepsAreFollowed", LongChain(32), "F", "m32.dll!F #1", LongChainTexts(32)},
        {"ThirtyThreeStepsAreTooMany", LongChain(33), "F",
         "forwarding goes on past 32 steps: " + LongChainSteps(32) + " -> ...", LongChainTexts(32)},
    };
}

class ForwarderResolverCases : public ::testing::TestWithParam<Case> {};

TEST_P(ForwarderResolverCases, Resolves) {
    const Case& test = GetParam();
    ResolutionFolders folders;
    auto folderOf = [&](Where where) {
        return where == Where::App      ? folders.App()
               : where == Where::System ? folders.System()
                                        : folders.Wow();
    };
    for (const Image& image : test.Images)
        folders.Put(folderOf(image.Folder), image.File, image.Exports, image.Pe32Plus);
    const Image& first = test.Images.front();

    const Resolution resolution = folders.Resolve(folderOf(first.Folder) / first.File, test.Export);

    std::string expected = Replaced(test.Expected, "{app}", folders.App().string());
    expected = Replaced(expected, "{system}", folders.System().string());
    EXPECT_EQ(Answer(resolution), expected);
    EXPECT_EQ(resolution.Chain, test.Chain);
    if (resolution.Target) {
        EXPECT_EQ(resolution.Target->Rva, 0x1000u); // the writer's code address
    }
}

INSTANTIATE_TEST_SUITE_P(Chains, ForwarderResolverCases, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST(ForwarderResolver, DamagedTargetGivesTheReadersError) {
    ResolutionFolders folders;
    const auto image = folders.Put(folders.App(), "a.dll", {"F=b.G", "H=c.Late"});
    PeImage notAnImage = WritePe(ExportsOf({"G"}));
    notAnImage.SetMzSignature(0x4242);
    folders.Put(folders.System(), "b.dll", notAnImage);
    // c.dll's second name lies outside the file: "Late" is hidden by the damage.
    PeImage damaged = WritePe(ExportsOf({"Early", "Late"}));
    damaged.SetNameRva(1, damaged.RvaBeyondImage());
    folders.Put(folders.System(), "c.dll", damaged);

    EXPECT_EQ(folders.Resolve(image, "F").Error,
              "b.dll could not be read: The file is not a PE image: it does not start with "
              "\"MZ\".");
    EXPECT_EQ(folders.Resolve(image, "H").Error,
              "c.dll could not be read: The export data is damaged: export name 2 of 2 lies "
              "outside the file.");
}

TEST(ForwarderResolver, FolderIsNoModule) {
    ResolutionFolders folders;
    const auto image = folders.Put(folders.App(), "a.dll", {"F=b.G"});
    std::filesystem::create_directories(folders.System() / "b.dll");
    EXPECT_EQ(folders.Resolve(image, "F").Error,
              "b.dll could not be read: The file could not be opened: it is a folder.");
}

} // namespace
} // namespace orvane::testing
