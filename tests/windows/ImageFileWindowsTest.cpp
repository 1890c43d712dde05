// ImageFile::OpenNative over the real Windows file API, under Wine: a folder that the path names
// is reported as a folder, also in a 32-bit process where the path lies in System32 and only
// the system folder itself, not its 32-bit copy SysWOW64, holds the folder.
#include "common/RaisedError.h"
#include "enumeration/ImageFile.h"
#include "folders/FilePathInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <windows.h>

namespace orvane::testing {
namespace {

bool IsWow64() {
    BOOL wow64 = FALSE;
    return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

bool IsFolder(const Text& path) {
    const DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t*>(path.c_str()));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// As the path names it: in a WOW64 process with this thread's redirection turned off.
bool IsFolderUnredirected(const Text& path) {
    if (!IsWow64())
        return IsFolder(path);
    PVOID previous = nullptr;
    if (!Wow64DisableWow64FsRedirection(&previous))
        return false;
    const bool folder = IsFolder(path);
    Wow64RevertWow64FsRedirection(previous);
    return folder;
}

// A folder of System32 that, in a WOW64 process, a look through the redirection does not find
// (Wine's prefix has several: SysWOW64 holds no copy of them); any folder of System32 in a
// 64-bit process. Empty when there is none.
Text System32OnlyFolder() {
    for (const char16_t* name : {u"spool", u"catroot", u"tasks", u"drivers"}) {
        const Text path = FilePathInfo().WinDir() + u"system32\\" + name;
        if (IsFolderUnredirected(path) && (!IsWow64() || !IsFolder(path)))
            return path;
    }
    return {};
}

TEST(ImageFileOpenNativeTest, ReportsAFolderOfTheSystemFolderAsAFolder) {
    const Text path = System32OnlyFolder();
    if (path.empty())
        GTEST_SKIP() << "no folder of System32 lacks a copy in SysWOW64 here";
    try {
        ImageFile::OpenNative(std::filesystem::path(path));
        FAIL() << "a folder opened as a file";
    } catch (const RaisedError& error) {
        EXPECT_EQ(error.Number, 12345);
        EXPECT_STREQ(error.what(), "The file could not be opened: it is a folder.");
    }
}

} // namespace
} // namespace orvane::testing
