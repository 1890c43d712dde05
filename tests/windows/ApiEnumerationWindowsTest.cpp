// ApiEnumeration over the real Windows file API, under Wine: the host-linked DLLs give the names
// that objdump reads, unopenable files give 12345, the system's shell32.dll gives the same names
// as the POSIX build reads from the same file, and a 32-bit build lists the system folder's own
// kernel32.dll, not its 32-bit copy in SysWOW64.
#include "common/AnsiCodePage.h"
#include "folders/FilePathInfo.h"
#include "tests/enumeration/EnumerationRun.h"
#include "tests/fixtures/ScratchDir.h"
#include "tests/support/OracleSkip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <windows.h>

namespace orvane::testing {
namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The DLLs that the build linked on the host lie in dlls/ beside this program.
std::filesystem::path HostDll(const std::string& stem) {
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    return std::filesystem::path(std::wstring(self, length)).parent_path() / "dlls" / stem;
}

class HostLinkedDllTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HostLinkedDllTest, ReportsTheNameTableAsObjdumpReadsIt) {
    const std::string stem = GetParam();
    const EnumerationOutcome outcome = EnumerateFile(HostDll(stem + ".dll"));
    ASSERT_FALSE(outcome.Error) << outcome.Error->what();
    EXPECT_EQ(outcome.Names, Texts(ReadLines(HostDll(stem + ".names"))));
}

INSTANTIATE_TEST_SUITE_P(Dlls, HostLinkedDllTest,
                         ::testing::Values("several-x64", "several-x86", "none-x64", "none-x86",
                                           "many-x64", "many-x86"),
                         [](const auto& info) {
                             std::string name = info.param;
                             name[name.find('-')] = '_';
                             return name;
                         });

TEST(HostDllOracleTest, TheRecipesGiveWhatTheyPromise) {
    // Guards the oracle itself: objdump's list is not empty where names were exported.
    EXPECT_EQ(ReadLines(HostDll("several-x64.names")),
              (std::vector<std::string>{"Alpha", "Beta2", "Tick", "Zero", "_under", "mixedCase",
                                        "zeta"}));
    EXPECT_EQ(ReadLines(HostDll("many-x86.names")).size(), 3000u);
    EXPECT_TRUE(ReadLines(HostDll("none-x64.names")).empty());
}

TEST(WindowsPathTest, ANameInTheAnsiCodePageOpens) {
    if (GetACP() != 1252)
        GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not 1252";
    ScratchDir scratch;
    const auto copy = scratch / u8"caf\u00E9 \u00FC.dll";
    std::filesystem::copy_file(HostDll("several-x64.dll"), copy);
    const EnumerationOutcome outcome = EnumerateFile(copy);
    ASSERT_FALSE(outcome.Error) << outcome.Error->what();
    EXPECT_EQ(outcome.Names.size(), 7u);
}

// A file name that the ANSI code page cannot hold, and beside it the file that the name's ANSI
// conversion names, if any can exist.
struct OutsideAnsiCase {
    const char* Label;
    const char8_t* Name;
    const char8_t* AnsiLookAlike; // nullptr where the conversion gives "?", which no name holds
};

class OutsideAnsiPathTest : public ::testing::TestWithParam<OutsideAnsiCase> {};

TEST_P(OutsideAnsiPathTest, OpensTheFileThatThePathNames) {
    if (GetACP() != 1252)
        GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not 1252";
    ScratchDir scratch;
    const auto copy = scratch / GetParam().Name;
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy_file(HostDll("several-x64.dll"), copy);
    // A DLL without names: listing it in place of the named file would give no names.
    if (GetParam().AnsiLookAlike != nullptr)
        std::filesystem::copy_file(HostDll("none-x64.dll"), scratch / GetParam().AnsiLookAlike);
    const EnumerationOutcome outcome = EnumerateFile(copy);
    ASSERT_FALSE(outcome.Error) << outcome.Error->what();
    EXPECT_EQ(outcome.Names, Texts(ReadLines(HostDll("several-x64.names"))));
}

INSTANTIATE_TEST_SUITE_P(
    WindowsPathTest, OutsideAnsiPathTest,
    ::testing::Values(OutsideAnsiCase{"Japanese", u8"\u65E5\u672C.dll", nullptr},
                      OutsideAnsiCase{"Emoji", u8"smile \U0001F600.dll", nullptr},
                      // Code page 1252 writes U+0101 (a with macron) as its best fit, "a".
                      OutsideAnsiCase{"BestFitLookAlike", u8"\u0101.dll", u8"a.dll"},
                      OutsideAnsiCase{"InAFolderOutsideTheCodePage",
                                      u8"\u0414\u0430\u043D\u043D\u044B\u0435/library.dll",
                                      nullptr}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST(WindowsPathTest, AFileThatAnotherHandleWritesStillOpens) {
    ScratchDir scratch;
    const auto copy = scratch / "written.dll";
    std::filesystem::copy_file(HostDll("several-x64.dll"), copy);
    const HANDLE writer =
        CreateFileA(copy.string().c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    const EnumerationOutcome outcome = EnumerateFile(copy);
    CloseHandle(writer);
    ASSERT_FALSE(outcome.Error) << outcome.Error->what();
    EXPECT_EQ(outcome.Names.size(), 7u);
}

struct UnopenableCase {
    const char* Label;
    // Makes the path in the scratch folder; may hold a handle open until the case ends.
    std::filesystem::path (*Make)(const ScratchDir& scratch, HANDLE& held);
};

class UnopenableFileTest : public ::testing::TestWithParam<UnopenableCase> {};

TEST_P(UnopenableFileTest, Raises12345BeforeAnyEvent) {
    ScratchDir scratch;
    HANDLE held = INVALID_HANDLE_VALUE;
    const EnumerationOutcome outcome = EnumerateFile(GetParam().Make(scratch, held));
    if (held != INVALID_HANDLE_VALUE)
        CloseHandle(held);
    EXPECT_TRUE(outcome.Names.empty());
    ASSERT_TRUE(outcome.Error);
    EXPECT_EQ(outcome.Error->Number, 12345);
    EXPECT_EQ(outcome.Error->Source, u"File APIs");
    EXPECT_EQ(outcome.Error->Description, u"The DLL file was invalid!");
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnopenableFileTest,
    ::testing::Values(
        UnopenableCase{"EmptyPath",
                       [](const ScratchDir&, HANDLE&) { return std::filesystem::path(); }},
        UnopenableCase{"Missing", [](const ScratchDir& s, HANDLE&) { return s / "missing.dll"; }},
        UnopenableCase{"MissingFolder", [](const ScratchDir& s,
                                           HANDLE&) { return s / "no folder" / "shell32.dll"; }},
        UnopenableCase{"Directory", [](const ScratchDir& s, HANDLE&) { return s.Path(); }},
        UnopenableCase{"DirectoryWithBackslash",
                       [](const ScratchDir& s, HANDLE&) { return s.Path() / ""; }},
        UnopenableCase{"LockedAgainstReading",
                       [](const ScratchDir& s, HANDLE& held) {
                           const auto copy = s / "locked.dll";
                           std::filesystem::copy_file(HostDll("several-x64.dll"), copy);
                           // No sharing at all: nobody else may read while this handle lives.
                           held = CreateFileA(copy.string().c_str(), GENERIC_READ, 0, nullptr,
                                              OPEN_EXISTING, 0, nullptr);
                           return copy;
                       }}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST(Shell32Test, ListsTheNamesThatThePosixBuildReadsFromTheSameFile) {
    const EnumerationOutcome outcome =
        EnumerateFile(std::filesystem::path(FilePathInfo().SystemDir() + u"shell32.dll"));
    ASSERT_FALSE(outcome.Error) << outcome.Error->what();
    EXPECT_GT(outcome.Names.size(), 100u);

    const char* posixNames = std::getenv("ORVANE_POSIX_SHELL32_NAMES");
    if (!posixNames || !*posixNames)
        ORVANE_SKIP_WITHOUT_ORACLE(
            "ORVANE_POSIX_SHELL32_NAMES is not set (tools/test-windows sets it)");
    const std::vector<Text> expected = Texts(ReadLines(posixNames));
    ASSERT_EQ(outcome.Names.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(ToAnsi(outcome.Names[i]), ToAnsi(expected[i])) << "name " << i;
}

// objdump's names of the prefix's system32\kernel32.dll (64-bit) and syswow64\kernel32.dll
// (32-bit), which tools/test-windows writes into the prefix; empty when not set.
std::string OracleFile(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}

constexpr const char* System32Oracle = "ORVANE_KERNEL32_SYSTEM32_NAMES";
constexpr const char* SysWow64Oracle = "ORVANE_KERNEL32_SYSWOW64_NAMES";

bool IsWow64() {
    BOOL wow64 = FALSE;
    return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

// Identifies the file that a plain CreateFileA reaches, redirection and all.
std::optional<std::pair<DWORD, std::uint64_t>> FileIdentity(const Text& path) {
    const HANDLE file = CreateFileA(ToAnsi(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    if (!known)
        return std::nullopt;
    return std::pair{info.dwVolumeSerialNumber,
                     (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

TEST(Wow64OracleTest, TheTwoCopiesOfKernel32ExportDifferentNames) {
    if (OracleFile(System32Oracle).empty() || OracleFile(SysWow64Oracle).empty())
        ORVANE_SKIP_WITHOUT_ORACLE(
            "the kernel32 name lists are not set (tools/test-windows sets them)");
    // Guards the redirection cases below: with equal lists they could not tell the files apart.
    const std::vector<std::string> system32 = ReadLines(OracleFile(System32Oracle));
    const std::vector<std::string> sysWow64 = ReadLines(OracleFile(SysWow64Oracle));
    EXPECT_GT(system32.size(), 100u);
    EXPECT_GT(sysWow64.size(), 100u);
    EXPECT_NE(system32, sysWow64);
    // A 32-bit suite that runs outside WOW64 would not meet the redirection at all.
    if constexpr (sizeof(void*) == 4) {
        EXPECT_TRUE(IsWow64()) << "the 32-bit tests run in a 32-bit-only Wine prefix";
    }
}

struct SystemCopyCase {
    const char* Label;
    // The path's folder below the Windows folder, and the variable naming its oracle.
    const char16_t* Folder;
    const char* Oracle;
};

class SystemCopyTest : public ::testing::TestWithParam<SystemCopyCase> {};

TEST_P(SystemCopyTest, ListsTheFileThatThePathNames) {
    const std::string oracle = OracleFile(GetParam().Oracle);
    if (oracle.empty())
        ORVANE_SKIP_WITHOUT_ORACLE(GetParam().Oracle << " is not set (tools/test-windows sets it)");
    const Text path = FilePathInfo().WinDir() + GetParam().Folder + u"\\kernel32.dll";
    const auto plainOpenBefore = FileIdentity(path);

    const EnumerationOutcome outcome = EnumerateFile(std::filesystem::path(path));
    ASSERT_FALSE(outcome.Error) << outcome.Error->what();
    const std::vector<Text> expected = Texts(ReadLines(oracle));
    ASSERT_EQ(outcome.Names.size(), expected.size()) << ToAnsi(path);
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(ToAnsi(outcome.Names[i]), ToAnsi(expected[i])) << "name " << i;

    // The redirection is this process's own again once the file is open: a plain open still
    // reaches the file it reached before (SysWOW64's for System32 in a WOW64 process).
    ASSERT_TRUE(plainOpenBefore) << ToAnsi(path);
    EXPECT_EQ(FileIdentity(path), plainOpenBefore);
}

INSTANTIATE_TEST_SUITE_P(Kernel32, SystemCopyTest,
                         ::testing::Values(SystemCopyCase{"System32", u"system32", System32Oracle},
                                           SystemCopyCase{"SysWow64", u"syswow64", SysWow64Oracle}),
                         [](const auto& info) { return std::string(info.param.Label); });

} // namespace
} // namespace orvane::testing
