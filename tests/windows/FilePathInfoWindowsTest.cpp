// FilePathInfo over the real Windows API, under Wine: the trailing backslash, virtual folders,
// a drive root and paths longer than the fixed buffers.
#include "common/AnsiCodePage.h"
#include "folders/FilePathInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <windows.h>

namespace orvane {
namespace {

bool EndsInOneBackslash(const Text& path) {
    return path.size() >= 2 && path.back() == u'\\' && path[path.size() - 2] != u'\\';
}

bool FileExists(const Text& path) {
    const DWORD attributes = GetFileAttributesA(ToAnsi(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

Text Special(std::int32_t folder) {
    std::int32_t hWnd = 0;
    return FilePathInfo().SpecialFolder(folder, hWnd);
}

TEST(SystemFoldersTest, SystemDirEndsInOneBackslashAndHoldsShell32) {
    const Text system = FilePathInfo().SystemDir();
    EXPECT_TRUE(EndsInOneBackslash(system)) << ToAnsi(system);
    EXPECT_TRUE(FileExists(system + u"shell32.dll")) << ToAnsi(system);
}

TEST(SystemFoldersTest, WinDirEndsInOneBackslashAndHoldsTheSystemFolder) {
    const Text windows = FilePathInfo().WinDir();
    EXPECT_TRUE(EndsInOneBackslash(windows)) << ToAnsi(windows);
    EXPECT_EQ(FilePathInfo().SystemDir().rfind(windows, 0), 0u) << ToAnsi(windows);
}

TEST(SpecialFolderTest, ASystemFolderIsTheSystemDir) {
    EXPECT_EQ(Special(0x0025 /* CSIDL_SYSTEM */), FilePathInfo().SystemDir());
}

TEST(SpecialFolderTest, AFolderThatEndsInABackslashGetsNoSecond) {
    // Wine answers the documents folder with its backslash already on.
    const Text documents = Special(0x0005 /* CSIDL_PERSONAL */);
    EXPECT_TRUE(EndsInOneBackslash(documents)) << ToAnsi(documents);
}

TEST(SpecialFolderTest, FoldersWithoutAFileSystemPathGiveTheEmptyText) {
    EXPECT_EQ(Special(0x0011 /* CSIDL_DRIVES, My Computer */), u"");
    EXPECT_EQ(Special(0x0003 /* CSIDL_CONTROLS */), u"");
    EXPECT_EQ(Special(0x000A /* CSIDL_BITBUCKET */), u"");
    EXPECT_EQ(Special(999), u"");
    EXPECT_EQ(Special(-1), u"");
}

// Points the user's music folder at another path for one test, and back afterwards.
class MusicFolderRedirect {
public:
    explicit MusicFolderRedirect(const char* path) {
        if (RegOpenKeyExA(HKEY_CURRENT_USER, Key, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &Handle) !=
            ERROR_SUCCESS)
            return;
        char old[1024];
        DWORD size = sizeof old - 1;
        if (RegQueryValueExA(Handle, Value, nullptr, &OldType, reinterpret_cast<BYTE*>(old),
                             &size) == ERROR_SUCCESS)
            Old = std::string(old, size);
        Set = RegSetValueExA(Handle, Value, 0, REG_SZ, reinterpret_cast<const BYTE*>(path),
                             DWORD(std::string(path).size() + 1)) == ERROR_SUCCESS;
    }
    ~MusicFolderRedirect() {
        if (!Handle)
            return;
        if (Old)
            RegSetValueExA(Handle, Value, 0, OldType, reinterpret_cast<const BYTE*>(Old->data()),
                           DWORD(Old->size()));
        else
            RegDeleteValueA(Handle, Value);
        RegCloseKey(Handle);
    }
    MusicFolderRedirect(const MusicFolderRedirect&) = delete;
    MusicFolderRedirect& operator=(const MusicFolderRedirect&) = delete;

    bool Ok() const { return Set; }

private:
    static constexpr const char* Key =
        "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
    static constexpr const char* Value = "My Music";
    HKEY Handle = nullptr;
    DWORD OldType = REG_EXPAND_SZ;
    std::optional<std::string> Old;
    bool Set = false;
};

TEST(SpecialFolderTest, ADriveRootGetsNoSecondBackslash) {
    const MusicFolderRedirect redirect("C:\\");
    ASSERT_TRUE(redirect.Ok());
    EXPECT_EQ(Special(0x000D /* CSIDL_MYMUSIC */), u"C:\\");
}

// Sets TMP for one test; GetTempPathA takes it as given.
class TempVariable {
public:
    explicit TempVariable(const std::string& value) {
        char old[32768];
        const DWORD length = GetEnvironmentVariableA("TMP", old, sizeof old);
        if (length > 0 && length < sizeof old)
            Old = std::string(old, length);
        SetEnvironmentVariableA("TMP", value.c_str());
    }
    ~TempVariable() { SetEnvironmentVariableA("TMP", Old ? Old->c_str() : nullptr); }
    TempVariable(const TempVariable&) = delete;
    TempVariable& operator=(const TempVariable&) = delete;

private:
    std::optional<std::string> Old;
};

struct TempCase {
    const char* Label;
    std::string Tmp;
    std::string Expected;
};

class TempDirTest : public ::testing::TestWithParam<TempCase> {};

TEST_P(TempDirTest, IsThePlatformsAnswerWhole) {
    const TempVariable tmp(GetParam().Tmp);
    EXPECT_EQ(ToAnsi(FilePathInfo().TempDir()), GetParam().Expected);
}

std::string LongPath(std::size_t length) {
    std::string path = "C:\\";
    while (path.size() < length)
        path += path.size() % 50 == 0 ? '\\' : 'd';
    return path;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, TempDirTest,
    ::testing::Values(TempCase{"Plain", "C:\\orvane temp", "C:\\orvane temp\\"},
                      TempCase{"DriveRoot", "C:\\", "C:\\"},
                      // 199 characters and the backslash fill the 200 of the first buffer.
                      TempCase{"FillsTheBuffer", LongPath(199), LongPath(199) + "\\"},
                      // Longer than the first buffer and than 255: the answer must not be cut.
                      TempCase{"LongerThan255", LongPath(258), LongPath(258) + "\\"},
                      // Beyond MAX_PATH Wine reports failure: the empty text.
                      TempCase{"BeyondMaxPath", LongPath(300), ""}),
    [](const auto& info) { return std::string(info.param.Label); });

} // namespace
} // namespace orvane
