// The POSIX folders over throw-away layouts of a home folder, a Wine prefix and a Wine
// installation, as the answers of FilePathInfo.
#include "common/Utf8.h"
#include "folders/FilePathInfo.h"
#include "folders/FolderPlatformPosix.h"
#include "tests/fixtures/ScratchDir.h"
#include "tests/support/NamedRow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace orvane {
namespace {

namespace fs = std::filesystem;

enum class Ask { WinDir, SystemDir, TempDir, Special };

struct LayoutCase : testing::NamedRow {
    std::vector<std::string> Folders; // made under the scratch root
    std::map<std::string, std::string> Environment;
    std::map<std::string, std::string> Files; // path under the scratch root, contents
    Ask Query;
    std::int32_t Folder; // for Ask::Special
    std::string Expected;
};

// "@" in a row stands for the scratch root.
std::string Rooted(std::string text, const std::string& root) {
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at)) {
        text.replace(at, 1, root);
        at += root.size();
    }
    return text;
}

PosixFolderRoots RootsFor(std::map<std::string, std::string> environment, const std::string& root) {
    environment.try_emplace("HOME", "@/home");
    for (auto& [name, value] : environment)
        value = Rooted(value, root);
    PosixFolderRoots roots;
    roots.Environment = [environment](const char* name) -> std::optional<std::string> {
        const auto found = environment.find(name);
        if (found == environment.end())
            return std::nullopt;
        return found->second;
    };
    roots.Home = [home = environment.at("HOME")] { return home; };
    roots.WineLibraryFolders = {root + "/lib-a/wine", root + "/lib-b/wine"};
    return roots;
}

class PosixFolderLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PosixFolderLayout, Answers) {
    const LayoutCase& row = GetParam();
    const testing::ScratchDir scratch;
    const std::string root = scratch.Path().string();
    for (const std::string& folder : row.Folders)
        fs::create_directories(Rooted(folder, root));
    for (const auto& [path, contents] : row.Files) {
        const fs::path file = Rooted(path, root);
        fs::create_directories(file.parent_path());
        std::ofstream(file) << Rooted(contents, root);
    }
    const FilePathInfo info =
        FilePathInfo(MakePosixFolderPlatform(RootsFor(row.Environment, root)));

    Text answer;
    switch (row.Query) {
    case Ask::WinDir:
        answer = info.WinDir();
        break;
    case Ask::SystemDir:
        answer = info.SystemDir();
        break;
    case Ask::TempDir:
        answer = info.TempDir();
        break;
    case Ask::Special: {
        std::int32_t folder = row.Folder;
        std::int32_t owner = 0;
        answer = info.SpecialFolder(folder, owner);
        break;
    }
    }
    EXPECT_EQ(ToUtf8(answer), Rooted(row.Expected, root));
}

const std::vector<std::string> HomePrefix = {"@/home/.wine/drive_c/windows/system32"};
const std::vector<std::string> Installation = {"@/lib-b/wine/x86_64-windows"};
const std::vector<std::string> PrefixAndInstallation = {"@/home/.wine/drive_c/windows/system32",
                                                        "@/lib-b/wine/x86_64-windows"};

const std::string UserDirs = "@/home/.config/user-dirs.dirs";
const std::string LongFolder = "@/home/" + std::string(120, 'a') + "/" + std::string(140, 'b');

INSTANTIATE_TEST_SUITE_P(
    WineFolders, PosixFolderLayout,
    ::testing::Values(
        LayoutCase{{"PrefixInHomeSystem"},
                   PrefixAndInstallation,
                   {},
                   {},
                   Ask::SystemDir,
                   0,
                   "@/home/.wine/drive_c/windows/system32\\"},
        LayoutCase{{"PrefixInHomeWindows"},
                   PrefixAndInstallation,
                   {},
                   {},
                   Ask::WinDir,
                   0,
                   "@/home/.wine/drive_c/windows\\"},
        LayoutCase{{"WinePrefixOverHome"},
                   {"@/pfx/drive_c/windows/system32", "@/home/.wine/drive_c/windows/system32"},
                   {{"WINEPREFIX", "@/pfx"}},
                   {},
                   Ask::SystemDir,
                   0,
                   "@/pfx/drive_c/windows/system32\\"},
        LayoutCase{{"WinePrefixEndingInSeparator"},
                   {"@/pfx/drive_c/windows/system32"},
                   {{"WINEPREFIX", "@/pfx/"}},
                   {},
                   Ask::WinDir,
                   0,
                   "@/pfx/drive_c/windows\\"},
        LayoutCase{{"MissingWinePrefixFallsToInstallation"},
                   PrefixAndInstallation,
                   {{"WINEPREFIX", "@/nowhere"}},
                   {},
                   Ask::SystemDir,
                   0,
                   "@/lib-b/wine/x86_64-windows\\"},
        LayoutCase{{"InstallationOnlySystem"},
                   Installation,
                   {},
                   {},
                   Ask::SystemDir,
                   0,
                   "@/lib-b/wine/x86_64-windows\\"},
        LayoutCase{
            {"InstallationOnlyWindows"}, Installation, {}, {}, Ask::WinDir, 0, "@/lib-b/wine\\"},
        LayoutCase{{"FirstInstallationFirst"},
                   {"@/lib-a/wine/x86_64-windows", "@/lib-b/wine/x86_64-windows"},
                   {},
                   {},
                   Ask::SystemDir,
                   0,
                   "@/lib-a/wine/x86_64-windows\\"},
        LayoutCase{{"InstallationOfOnly32BitDlls"},
                   {"@/lib-a/wine/i386-windows"},
                   {},
                   {},
                   Ask::SystemDir,
                   0,
                   "\\"},
        LayoutCase{{"PrefixWithoutSystem32"},
                   {"@/home/.wine/drive_c/windows", "@/lib-b/wine/x86_64-windows"},
                   {},
                   {},
                   Ask::SystemDir,
                   0,
                   "@/lib-b/wine/x86_64-windows\\"},
        LayoutCase{{"NeitherSystem"}, {"@/home"}, {}, {}, Ask::SystemDir, 0, "\\"},
        LayoutCase{{"NeitherWindows"}, {"@/home"}, {}, {}, Ask::WinDir, 0, "\\"},
        LayoutCase{{"NoHomeAndNoWine"}, {}, {{"HOME", ""}}, {}, Ask::SystemDir, 0, "\\"}),
    testing::RowName);

INSTANTIATE_TEST_SUITE_P(
    TempFolder, PosixFolderLayout,
    ::testing::Values(LayoutCase{{"TmpdirSet"},
                                 {},
                                 {{"TMPDIR", "@/scratch-tmp"}},
                                 {},
                                 Ask::TempDir,
                                 0,
                                 "@/scratch-tmp\\"},
                      LayoutCase{{"TmpdirEndingInSeparator"},
                                 {},
                                 {{"TMPDIR", "@/scratch-tmp/"}},
                                 {},
                                 Ask::TempDir,
                                 0,
                                 "@/scratch-tmp/"},
                      LayoutCase{{"TmpdirUnset"}, {}, {}, {}, Ask::TempDir, 0, "/tmp\\"},
                      LayoutCase{
                          {"TmpdirEmpty"}, {}, {{"TMPDIR", ""}}, {}, Ask::TempDir, 0, "/tmp\\"}),
    testing::RowName);

INSTANTIATE_TEST_SUITE_P(
    SpecialFolders, PosixFolderLayout,
    ::testing::Values(
        LayoutCase{{"DesktopFromUserDirs"},
                   {"@/home/Schreibtisch"},
                   {},
                   {{UserDirs, "# written by xdg-user-dirs-update\n"
                               "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"}},
                   Ask::Special,
                   0x10,
                   "@/home/Schreibtisch\\"},
        LayoutCase{{"DesktopRootFromUserDirs"},
                   {"@/home/Schreibtisch"},
                   {},
                   {{UserDirs, "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"}},
                   Ask::Special,
                   0x00,
                   "@/home/Schreibtisch\\"},
        LayoutCase{{"DocumentsByDefault"},
                   {"@/home/Documents"},
                   {},
                   {},
                   Ask::Special,
                   0x05,
                   "@/home/Documents\\"},
        LayoutCase{{"PicturesAbsoluteAndLastAssignmentWins"},
                   {"@/elsewhere/Bilder", "@/home/Pictures"},
                   {},
                   {{UserDirs, "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n"
                               "  XDG_PICTURES_DIR=\"@/elsewhere/Bilder\"\n"}},
                   Ask::Special,
                   0x27,
                   "@/elsewhere/Bilder\\"},
        LayoutCase{{"MusicWithEscapedQuote"},
                   {"@/home/My \"Music\""},
                   {},
                   {{UserDirs, "XDG_MUSIC_DIR=\"$HOME/My \\\"Music\\\"\"\n"}},
                   Ask::Special,
                   0x0D,
                   "@/home/My \"Music\"\\"},
        LayoutCase{{"UserDirsUnderXdgConfigHome"},
                   {"@/home/Filme"},
                   {{"XDG_CONFIG_HOME", "@/cfg"}},
                   {{"@/cfg/user-dirs.dirs", "XDG_VIDEOS_DIR=\"$HOME/Filme\"\n"}},
                   Ask::Special,
                   0x0E,
                   "@/home/Filme\\"},
        LayoutCase{{"TemplatesSetToHome"},
                   {"@/home"},
                   {},
                   {{UserDirs, "XDG_TEMPLATES_DIR=\"$HOME/\"\n"}},
                   Ask::Special,
                   0x15,
                   "@/home\\"},
        LayoutCase{{"AppDataEndingInSeparator"},
                   {"@/cfg"},
                   {{"XDG_CONFIG_HOME", "@/cfg/"}},
                   {},
                   Ask::Special,
                   0x1A,
                   "@/cfg/"},
        LayoutCase{{"LocalAppDataByDefault"},
                   {"@/home/.local/share"},
                   {},
                   {},
                   Ask::Special,
                   0x1C,
                   "@/home/.local/share\\"},
        LayoutCase{{"RelativeXdgCacheHomeIsIgnored"},
                   {"@/home/.cache"},
                   {{"XDG_CACHE_HOME", "cache"}},
                   {},
                   Ask::Special,
                   0x20,
                   "@/home/.cache\\"},
        LayoutCase{{"Fonts"},
                   {"@/home/.local/share/fonts"},
                   {},
                   {},
                   Ask::Special,
                   0x14,
                   "@/home/.local/share/fonts\\"},
        LayoutCase{{"ProfileIsHome"}, {"@/home"}, {}, {}, Ask::Special, 0x28, "@/home\\"},
        LayoutCase{{"ProfileEndingInSeparator"},
                   {"@/home"},
                   {{"HOME", "@/home/"}},
                   {},
                   Ask::Special,
                   0x28,
                   "@/home/"},
        LayoutCase{{"WindowsFolder"},
                   HomePrefix,
                   {},
                   {},
                   Ask::Special,
                   0x24,
                   "@/home/.wine/drive_c/windows\\"},
        LayoutCase{{"SystemFolder"},
                   Installation,
                   {},
                   {},
                   Ask::Special,
                   0x25,
                   "@/lib-b/wine/x86_64-windows\\"},
        LayoutCase{{"SystemX86FromInstallation"},
                   {"@/lib-a/wine/i386-windows"},
                   {},
                   {},
                   Ask::Special,
                   0x29,
                   "@/lib-a/wine/i386-windows\\"},
        LayoutCase{{"ProgramFilesInPrefix"},
                   {"@/home/.wine/drive_c/Program Files"},
                   {},
                   {},
                   Ask::Special,
                   0x26,
                   "@/home/.wine/drive_c/Program Files\\"},
        LayoutCase{{"CreateFlagIsMaskedOff"},
                   {"@/home/Documents"},
                   {},
                   {},
                   Ask::Special,
                   0x8005,
                   "@/home/Documents\\"},
        LayoutCase{{"CreateFlagCreatesNothing"}, {"@/home"}, {}, {}, Ask::Special, 0x8005, ""},
        LayoutCase{{"VirtualDrives"}, {"@/home"}, {}, {}, Ask::Special, 0x11, ""},
        LayoutCase{
            {"VirtualRecycleBin"}, {"@/home/.local/share/Trash"}, {}, {}, Ask::Special, 0x0A, ""},
        LayoutCase{{"VirtualControlPanel"}, {"@/home"}, {}, {}, Ask::Special, 0x03, ""},
        LayoutCase{{"UnknownNumber"}, {"@/home"}, {}, {}, Ask::Special, 0x3F, ""},
        LayoutCase{{"NegativeNumber"}, {"@/home"}, {}, {}, Ask::Special, -1, ""},
        LayoutCase{
            {"NumberBeyondSixteenBits"}, {"@/home/Documents"}, {}, {}, Ask::Special, 0x10005, ""},
        LayoutCase{{"MissingMusic"}, {"@/home"}, {}, {}, Ask::Special, 0x0D, ""},
        LayoutCase{{"ConfiguredDesktopMissing"},
                   {"@/home/Desktop"},
                   {},
                   {{UserDirs, "XDG_DESKTOP_DIR=\"$HOME/Gone\"\n"}},
                   Ask::Special,
                   0x10,
                   ""},
        LayoutCase{{"LongerThanMaxPath"},
                   {LongFolder},
                   {},
                   {{UserDirs, "XDG_DOCUMENTS_DIR=\"" + LongFolder + "\"\n"}},
                   Ask::Special,
                   0x05,
                   ""},
        LayoutCase{{"NoHome"}, {}, {{"HOME", ""}}, {}, Ask::Special, 0x28, ""}),
    testing::RowName);

} // namespace
} // namespace orvane
