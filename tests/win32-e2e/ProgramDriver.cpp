#include "tests/win32-e2e/ProgramDriver.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>

namespace orvane::testing {
namespace {

// Polls Done every PollMs milliseconds until it holds or TimeoutMs have passed.
template <typename Condition> bool WaitUntil(DWORD TimeoutMs, DWORD PollMs, Condition Done) {
    const ULONGLONG deadline = GetTickCount64() + TimeoutMs;
    for (;;) {
        if (Done())
            return true;
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(PollMs);
    }
}

std::wstring ClassName(HWND Window) {
    wchar_t name[64] = {};
    GetClassNameW(Window, name, 64);
    return name;
}

// Under Wine, the caption of another process's window is kept by the server: reading it sends
// nothing, so it answers even while the program is busy.
std::wstring WindowCaption(HWND Window) {
    const int length = GetWindowTextLengthW(Window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(Window, text.data(), length + 1)));
    return text;
}

// The window that EnumWindows looks for: of the program's process, visible, owned by Owner.
struct WindowSearch {
    DWORD ProcessId;
    HWND Owner;
    HWND Found;
};

bool OfProcess(HWND Window, const WindowSearch& Search) {
    DWORD process = 0;
    GetWindowThreadProcessId(Window, &process);
    return process == Search.ProcessId && IsWindowVisible(Window) &&
           GetWindow(Window, GW_OWNER) == Search.Owner;
}

BOOL CALLBACK IsMainWindow(HWND Window, LPARAM Param) {
    auto& search = *reinterpret_cast<WindowSearch*>(Param);
    if (!OfProcess(Window, search) || WindowCaption(Window) != L"View API's")
        return TRUE;
    search.Found = Window;
    return FALSE;
}

BOOL CALLBACK IsOwnedDialog(HWND Window, LPARAM Param) {
    auto& search = *reinterpret_cast<WindowSearch*>(Param);
    if (!OfProcess(Window, search) || ClassName(Window) != L"#32770")
        return TRUE;
    search.Found = Window;
    return FALSE;
}

BOOL CALLBACK AddChild(HWND Child, LPARAM Param) {
    reinterpret_cast<std::vector<HWND>*>(Param)->push_back(Child);
    return TRUE;
}

std::string Hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

} // namespace

std::wstring Widen(const std::string& utf8) {
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    std::wstring wide(
        static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
        L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string Narrow(const std::wstring& text) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    std::string utf8(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), size,
                                                                  nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), static_cast<int>(utf8.size()),
                        nullptr, nullptr);
    return utf8;
}

std::wstring WindowsPath(const std::string& buildPath) {
    // Wine's kernel32 names the DOS path of a Unix one; Windows itself has no such export.
    using DosFileName = LPWSTR(CDECL*)(LPCSTR);
    const FARPROC proc =
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name");
    if (proc && buildPath.starts_with('/')) {
        const auto dosFileName = reinterpret_cast<DosFileName>(reinterpret_cast<void (*)()>(proc));
        if (LPWSTR dos = dosFileName(buildPath.c_str())) {
            std::wstring path = dos;
            HeapFree(GetProcessHeap(), 0, dos);
            return path;
        }
    }
    std::wstring path = Widen(buildPath);
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

ProgramDriver::ProgramDriver(const std::wstring& Program, DWORD TimeoutMs, DWORD PollMs)
    : PollMs(PollMs) {
    std::wstring commandLine = L"\"" + Program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(Program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &Process))
        throw DriverError("cannot start " + Narrow(Program) + ": error " +
                          std::to_string(GetLastError()));
    CloseHandle(Process.hThread);
    Process.hThread = nullptr;
    try {
        if (!WaitUntil(TimeoutMs, PollMs, [this] {
                CheckAlive("starting");
                MainWindow = FindMainWindow();
                return MainWindow != nullptr;
            }))
            throw DriverError("no window captioned \"View API's\" within " +
                              std::to_string(TimeoutMs) + " ms");
    } catch (...) {
        // No destructor runs for a constructor that throws: end the program here.
        EndProgram();
        throw;
    }
}

ProgramDriver::~ProgramDriver() {
    EndProgram();
}

void ProgramDriver::EndProgram() noexcept {
    if (WaitForSingleObject(Process.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(Process.hProcess, 1);
        WaitForSingleObject(Process.hProcess, 5000);
    }
    CloseHandle(Process.hProcess);
    Process.hProcess = nullptr;
}

HWND ProgramDriver::FindMainWindow() const {
    WindowSearch search{Process.dwProcessId, nullptr, nullptr};
    EnumWindows(IsMainWindow, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

void ProgramDriver::CheckAlive(const char* During) const {
    if (WaitForSingleObject(Process.hProcess, 0) != WAIT_OBJECT_0)
        return;
    DWORD code = 0;
    GetExitCodeProcess(Process.hProcess, &code);
    throw DriverError("orvane.exe ended (exit code " + std::to_string(code) + ") while " + During);
}

LRESULT ProgramDriver::Send(HWND Window, UINT Message, WPARAM W, LPARAM L, DWORD TimeoutMs) const {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(Window, Message, W, L, SMTO_NORMAL, TimeoutMs, &result)) {
        CheckAlive("answering a message");
        throw DriverError("no answer to message " + Hex(Message) + " within " +
                          std::to_string(TimeoutMs) + " ms");
    }
    return static_cast<LRESULT>(result);
}

HWND ProgramDriver::Control(int Id) const {
    HWND control = GetDlgItem(MainWindow, Id);
    if (!control)
        throw DriverError("the main window has no control with ID " + std::to_string(Id));
    return control;
}

std::wstring ProgramDriver::Caption() const {
    CheckAlive("reading the caption");
    return WindowCaption(MainWindow);
}

template <typename Condition>
std::wstring ProgramDriver::WaitForCaptionWhere(Condition Holds, DWORD TimeoutMs) const {
    std::wstring caption;
    Dialog shown;
    WaitUntil(TimeoutMs, PollMs, [&] {
        caption = Caption();
        return Holds(caption) || FindDialog(shown);
    });
    return caption;
}

std::wstring ProgramDriver::WaitForCaption(const std::wstring& Expected, DWORD TimeoutMs) const {
    return WaitForCaptionWhere([&](const std::wstring& caption) { return caption == Expected; },
                               TimeoutMs);
}

std::wstring ProgramDriver::WaitForCaptionChange(const std::wstring& Old, DWORD TimeoutMs) const {
    return WaitForCaptionWhere([&](const std::wstring& caption) { return caption != Old; },
                               TimeoutMs);
}

std::wstring ProgramDriver::Text(HWND Window) const {
    const auto length = static_cast<std::size_t>(Send(Window, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    const auto copied = static_cast<std::size_t>(
        Send(Window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data())));
    text.resize(std::min(copied, length));
    return text;
}

void ProgramDriver::Click(HWND Button) const {
    CheckAlive("clicking");
    if (!PostMessageW(Button, BM_CLICK, 0, 0))
        throw DriverError("cannot post BM_CLICK: error " + std::to_string(GetLastError()));
}

void ProgramDriver::ClickBanner() const {
    CheckAlive("clicking the banner");
    PostMessageW(MainWindow, WM_COMMAND, MAKEWPARAM(BannerId, STN_CLICKED),
                 reinterpret_cast<LPARAM>(Control(BannerId)));
}

void ProgramDriver::PressKey(HWND Control, WPARAM Key) const {
    CheckAlive("pressing a key");
    const UINT scan = MapVirtualKeyW(static_cast<UINT>(Key), MAPVK_VK_TO_VSC);
    const LPARAM down = 1 | static_cast<LPARAM>(scan << 16);
    const LPARAM up = down | static_cast<LPARAM>(0xC0000000u);
    if (!PostMessageW(Control, WM_KEYDOWN, Key, down) || !PostMessageW(Control, WM_KEYUP, Key, up))
        throw DriverError("cannot post a key: error " + std::to_string(GetLastError()));
}

bool ProgramDriver::FindDialog(Dialog& Found) const {
    WindowSearch search{Process.dwProcessId, MainWindow, nullptr};
    EnumWindows(IsOwnedDialog, reinterpret_cast<LPARAM>(&search));
    if (!search.Found)
        return false;

    Dialog dialog;
    dialog.Handle = search.Found;
    dialog.Title = WindowCaption(search.Found);
    std::vector<HWND> children;
    EnumChildWindows(search.Found, AddChild, reinterpret_cast<LPARAM>(&children));
    for (HWND child : children) {
        const std::wstring kind = ClassName(child);
        if (_wcsicmp(kind.c_str(), L"Static") == 0) {
            const std::wstring text = Text(child);
            if (!text.empty())
                dialog.StaticText += (dialog.StaticText.empty() ? L"" : L"\n") + text;
        } else if (_wcsicmp(kind.c_str(), L"Edit") == 0 && GetDlgCtrlID(child) == PromptEditId) {
            dialog.IsPrompt = true;
        }
    }
    Found = dialog;
    return true;
}

Dialog ProgramDriver::WaitForDialog(DWORD TimeoutMs) const {
    Dialog found;
    if (!WaitUntil(TimeoutMs, PollMs, [&] {
            CheckAlive("waiting for a dialog");
            return FindDialog(found);
        }))
        throw DriverError("no dialog owned by the main window within " + std::to_string(TimeoutMs) +
                          " ms; the caption reads \"" + Narrow(Caption()) + "\"");
    return found;
}

void ProgramDriver::SetPromptText(const Dialog& Prompt, const std::wstring& Value) const {
    HWND edit = GetDlgItem(Prompt.Handle, PromptEditId);
    if (!edit)
        throw DriverError("the dialog \"" + Narrow(Prompt.Title) + "\" has no edit control");
    Send(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Value.c_str()));
}

std::wstring ProgramDriver::PromptDefault(const Dialog& Prompt) const {
    HWND edit = GetDlgItem(Prompt.Handle, PromptEditId);
    if (!edit)
        throw DriverError("the dialog \"" + Narrow(Prompt.Title) + "\" has no edit control");
    return Text(edit);
}

void ProgramDriver::Press(const Dialog& Shown, int ButtonId, DWORD TimeoutMs) const {
    HWND button = GetDlgItem(Shown.Handle, ButtonId);
    if (!button)
        throw DriverError("the dialog \"" + Narrow(Shown.Title) + "\" has no button " +
                          std::to_string(ButtonId));
    Click(button);
    if (!WaitUntil(TimeoutMs, PollMs, [&] {
            CheckAlive("closing a dialog");
            return !IsWindow(Shown.Handle);
        }))
        throw DriverError("the dialog \"" + Narrow(Shown.Title) + "\" was still up after " +
                          std::to_string(TimeoutMs) + " ms");
    Settle(TimeoutMs);
}

void ProgramDriver::Settle(DWORD TimeoutMs) const {
    // A sent message is handled only when the program's thread looks for messages: in its
    // message loop, or in the modal loop of a dialog it shows.
    Send(MainWindow, WM_NULL, 0, 0, TimeoutMs);
}

int ProgramDriver::ListCount() const {
    return static_cast<int>(Send(Control(ListId), LB_GETCOUNT, 0, 0));
}

int ProgramDriver::ListSelection() const {
    return static_cast<int>(Send(Control(ListId), LB_GETCURSEL, 0, 0));
}

std::wstring ProgramDriver::ListText(int Index) const {
    HWND list = Control(ListId);
    const LRESULT length = Send(list, LB_GETTEXTLEN, static_cast<WPARAM>(Index), 0);
    if (length == LB_ERR)
        throw DriverError("the list has no entry " + std::to_string(Index));
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied =
        Send(list, LB_GETTEXT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied == LB_ERR ? 0 : static_cast<std::size_t>(std::min(copied, length)));
    return text;
}

std::vector<std::wstring> ProgramDriver::ListEntries() const {
    std::vector<std::wstring> entries;
    const int count = ListCount();
    entries.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        entries.push_back(ListText(i));
    return entries;
}

int ProgramDriver::WaitForSelection(int Expected, DWORD TimeoutMs) const {
    int selected = -1;
    WaitUntil(TimeoutMs, PollMs, [&] {
        selected = ListSelection();
        return selected == Expected;
    });
    return selected;
}

int ProgramDriver::ListHorizontalExtent() const {
    return static_cast<int>(Send(Control(ListId), LB_GETHORIZONTALEXTENT, 0, 0));
}

DWORD ProgramDriver::Close(DWORD TimeoutMs) {
    PostMessageW(MainWindow, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(Process.hProcess, TimeoutMs) != WAIT_OBJECT_0)
        throw DriverError("orvane.exe was still running " + std::to_string(TimeoutMs) +
                          " ms after its window was closed");
    DWORD code = 0;
    GetExitCodeProcess(Process.hProcess, &code);
    return code;
}

} // namespace orvane::testing
