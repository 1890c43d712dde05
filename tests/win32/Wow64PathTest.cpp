// The 32-bit program's file dialog shows the system folder as WOW64 redirects it: a file picked
// in System32 is SysWOW64's, except in the folders WOW64 leaves alone, and is listed as such.
#include "win32/Wow64Path.h"
#include "common/Bool16.h"
#include "common/RaisedError.h"
#include "common/Utf8.h"
#include "enumeration/ApiEnumeration.h"
#include "tests/support/NamedRow.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

using namespace orvane::win32;

struct RedirectCase : NamedRow {
    const char16_t* Path;
    const char16_t* Expected;
};

class RedirectedLikeWow64Test : public ::testing::TestWithParam<RedirectCase> {};

TEST_P(RedirectedLikeWow64Test, ReplacesTheSystemFolderWhereWow64Does) {
    EXPECT_EQ(
        RedirectedLikeWow64(GetParam().Path, u"C:\\Windows\\System32", u"C:\\Windows\\SysWOW64"),
        Text(GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RedirectedLikeWow64Test,
    ::testing::Values(
        RedirectCase{{"AFileOfTheFolder"},
                     u"C:\\Windows\\System32\\kernel32.dll",
                     u"C:\\Windows\\SysWOW64\\kernel32.dll"},
        RedirectCase{{"WrittenInAnotherCase"},
                     u"c:\\WINDOWS\\system32\\Shell32.DLL",
                     u"C:\\Windows\\SysWOW64\\Shell32.DLL"},
        RedirectCase{{"DriversButNotEtc"},
                     u"C:\\Windows\\System32\\drivers\\null.sys",
                     u"C:\\Windows\\SysWOW64\\drivers\\null.sys"},
        RedirectCase{{"AFolderNamedLikeAnExemptOne"},
                     u"C:\\Windows\\System32\\catrootx\\a.dll",
                     u"C:\\Windows\\SysWOW64\\catrootx\\a.dll"},
        RedirectCase{{"DriversEtc"},
                     u"C:\\Windows\\System32\\drivers\\etc\\hosts",
                     u"C:\\Windows\\System32\\drivers\\etc\\hosts"},
        RedirectCase{{"Catroot"},
                     u"C:\\Windows\\System32\\catroot\\a.cat",
                     u"C:\\Windows\\System32\\catroot\\a.cat"},
        RedirectCase{{"Catroot2"},
                     u"C:\\Windows\\System32\\CatRoot2\\a.log",
                     u"C:\\Windows\\System32\\CatRoot2\\a.log"},
        RedirectCase{{"Logfiles"},
                     u"C:\\Windows\\System32\\LogFiles\\a.dll",
                     u"C:\\Windows\\System32\\LogFiles\\a.dll"},
        RedirectCase{{"Spool"},
                     u"C:\\Windows\\System32\\spool\\drivers\\a.dll",
                     u"C:\\Windows\\System32\\spool\\drivers\\a.dll"},
        RedirectCase{{"AFolderThatOnlyStartsLikeIt"},
                     u"C:\\Windows\\System32x\\a.dll",
                     u"C:\\Windows\\System32x\\a.dll"},
        RedirectCase{
            {"SysWow64Itself"}, u"C:\\Windows\\SysWOW64\\a.dll", u"C:\\Windows\\SysWOW64\\a.dll"},
        RedirectCase{{"ElsewhereAltogether"}, u"D:\\dlls\\a.dll", u"D:\\dlls\\a.dll"}),
    RowName);

std::vector<Text> NamesOf(const Text& Path) {
    std::vector<Text> names;
    ApiEnumeration enumeration;
    enumeration.GotAPI = [&names](Text& Name, Bool16& ContinueEnum) {
        names.push_back(Name);
        ContinueEnum = TrueBool;
    };
    Text path = Path;
    enumeration.EnumAPIs(path);
    return names;
}

Text SystemFolder() {
    wchar_t folder[MAX_PATH + 1] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH + 1);
    return Text(reinterpret_cast<const char16_t*>(folder), length);
}

Text SysWow64Folder() {
    wchar_t folder[MAX_PATH + 1] = {};
    const UINT length = GetSystemWow64DirectoryW(folder, MAX_PATH + 1);
    return Text(reinterpret_cast<const char16_t*>(folder), length);
}

bool IsWow64() {
    BOOL wow64 = FALSE;
    return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

// kernel32.dll picked in the dialog's System32 is the 32-bit one, as objdump reads SysWOW64's.
TEST(ChosenFileAsShown, Kernel32InSystem32IsSysWow64sIn32BitPrograms) {
    const Text picked = SystemFolder() + u"\\kernel32.dll";
    if (sizeof(void*) == 8 || !IsWow64()) {
        EXPECT_EQ(ChosenFileAsShown(picked), picked) << "no redirection to follow";
        return;
    }
    const Text chosen = ChosenFileAsShown(picked);
    EXPECT_EQ(chosen, SysWow64Folder() + u"\\kernel32.dll");
    const char* oracle = std::getenv("ORVANE_KERNEL32_SYSWOW64_NAMES");
    if (oracle == nullptr)
        GTEST_SKIP() << "ORVANE_KERNEL32_SYSWOW64_NAMES is not set (tools/test-windows sets it)";
    std::ifstream lines(oracle);
    std::vector<Text> expected;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            expected.push_back(FromUtf8(line));
    }
    EXPECT_EQ(NamesOf(chosen), expected);
}

// A file that only SysWOW64 holds, picked in the dialog's System32, lists; as the dialog answered
// it, with the redirection turned off, it names no file at all.
TEST(ChosenFileAsShown, AFileOnlyInSysWow64IsListed) {
    if (sizeof(void*) == 8 || !IsWow64())
        GTEST_SKIP() << "only a 32-bit program under WOW64 sees System32 redirected";
    const std::filesystem::path only =
        std::filesystem::path(std::u16string(SysWow64Folder())) / "orvane-wow64-only.dll";
    std::filesystem::copy_file(std::filesystem::path(std::u16string(SysWow64Folder())) /
                                   "kernel32.dll",
                               only, std::filesystem::copy_options::overwrite_existing);
    const Text picked = SystemFolder() + u"\\orvane-wow64-only.dll";
    try {
        NamesOf(picked);
        ADD_FAILURE() << "System32 holds no such file";
    } catch (const RaisedError&) {
    }
    EXPECT_FALSE(NamesOf(ChosenFileAsShown(picked)).empty());
    std::filesystem::remove(only);
}

} // namespace
} // namespace orvane::testing
