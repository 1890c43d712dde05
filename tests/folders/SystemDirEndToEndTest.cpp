// The path the Open command builds, SystemDir followed by "shell32.dll", reaches the DLL in the
// Wine prefix and lists its names.
#include "common/Utf8.h"
#include "enumeration/ApiEnumeration.h"
#include "folders/FilePathInfo.h"
#include "folders/FolderPlatformPosix.h"
#include "tests/fixtures/LinkedDll.h"
#include "tests/fixtures/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace orvane {
namespace {

TEST(SystemDirEndToEnd, ListsTheNamesOfShell32InTheWinePrefix) {
    const testing::ScratchDir scratch;
    const std::filesystem::path system32 = scratch / "prefix/drive_c/windows/system32";
    std::filesystem::create_directories(system32);
    std::filesystem::create_directories(scratch / "home");

    testing::DllRecipe recipe;
    recipe.Name = "shell32";
    recipe.Source = "int Zulu(void) { return 1; }\n"
                    "int Alpha(void) { return 2; }\n"
                    "int Hidden(void) { return 3; }\n";
    recipe.Exports = {"ShellExecuteA=Zulu", "DragAcceptFiles=Alpha", "Hidden @9 NONAME",
                      "SHGetFolderPathA=Alpha"};
    const std::filesystem::path dll = testing::LinkDll(recipe, system32);

    PosixFolderRoots roots;
    const std::string prefix = (scratch / "prefix").string();
    roots.Environment = [prefix](const char* name) -> std::optional<std::string> {
        if (std::string(name) == "WINEPREFIX")
            return prefix;
        return std::nullopt;
    };
    roots.Home = [home = (scratch / "home").string()] { return home; };
    const FilePathInfo info = FilePathInfo(MakePosixFolderPlatform(roots));

    Text path = info.SystemDir() + u"shell32.dll";
    ASSERT_EQ(ToUtf8(path), system32.string() + "\\shell32.dll");

    ApiEnumeration enumeration;
    std::vector<std::string> names;
    enumeration.GotAPI = [&names](Text& Name, Bool16&) { names.push_back(ToUtf8(Name)); };
    enumeration.EnumAPIs(path);

    EXPECT_EQ(names, testing::ObjdumpExportNames(dll));
    EXPECT_EQ(names.size(), 3u);
}

} // namespace
} // namespace orvane
