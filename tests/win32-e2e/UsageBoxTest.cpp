// orvane.exe /? from a second process: a GUI program has no console, so its usage comes as a
// message box, and the program ends when the box is closed, without opening its window.
#include "commands/AppTitle.h"
#include "commands/ProgramUsage.h"
#include "tests/win32-e2e/ProgramDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::testing {
namespace {

struct ProcessWindows {
    DWORD ProcessId;
    HWND Box = nullptr;
    HWND Main = nullptr;
};

BOOL CALLBACK NoteProcessWindow(HWND Window, LPARAM Found) {
    auto& found = *reinterpret_cast<ProcessWindows*>(Found);
    DWORD owner = 0;
    GetWindowThreadProcessId(Window, &owner);
    if (owner != found.ProcessId || !IsWindowVisible(Window))
        return TRUE;
    wchar_t name[64] = {};
    GetClassNameW(Window, name, 64);
    if (std::wstring(name) == L"#32770")
        found.Box = Window;
    else if (std::wstring(name) == L"frmViewAPIs")
        found.Main = Window;
    return TRUE;
}

BOOL CALLBACK JoinStaticText(HWND Child, LPARAM Joined) {
    auto& joined = *reinterpret_cast<std::wstring*>(Joined);
    wchar_t name[16] = {};
    GetClassNameW(Child, name, 16);
    if (_wcsicmp(name, L"Static") != 0)
        return TRUE;
    wchar_t text[4096] = {};
    if (GetWindowTextW(Child, text, 4096) > 0)
        joined += text;
    return TRUE;
}

std::wstring Wide(const Text& Value) {
    return std::wstring(Value.begin(), Value.end());
}

TEST(UsageBox, SlashQuestionMarkShowsTheUsageAndEndsWithoutAWindow) {
    std::wstring command = L"\"" + WindowsPath(ORVANE_E2E_PROGRAM) + L"\" /?";
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &start, &process))
        << GetLastError();
    CloseHandle(process.hThread);

    ProcessWindows found{process.dwProcessId};
    for (int tries = 0; tries < 2000 && found.Box == nullptr; ++tries) {
        if (WaitForSingleObject(process.hProcess, 10) == WAIT_OBJECT_0)
            break;
        EnumWindows(NoteProcessWindow, reinterpret_cast<LPARAM>(&found));
    }
    if (found.Box == nullptr) {
        TerminateProcess(process.hProcess, 99);
        CloseHandle(process.hProcess);
        FAIL() << "no message box came up";
    }
    wchar_t title[256] = {};
    GetWindowTextW(found.Box, title, 256);
    std::wstring message;
    EnumChildWindows(found.Box, JoinStaticText, reinterpret_cast<LPARAM>(&message));
    EXPECT_EQ(title, Wide(ApplicationTitle()));
    EXPECT_EQ(message, Wide(ProgramUsage(u"/?", u"") + u"\nVersion " + ProgramVersion()));
    EXPECT_EQ(found.Main, nullptr) << "the main window opened";

    PostMessageW(found.Box, WM_COMMAND, IDOK, 0);
    const bool ended = WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0;
    DWORD code = 99;
    if (!ended)
        TerminateProcess(process.hProcess, 99);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    EXPECT_TRUE(ended) << "the program went on after the box";
    EXPECT_EQ(code, 0u);
}

} // namespace
} // namespace orvane::testing
