// Drives a running orvane.exe from another process, as a user or an automation tool would:
// through its standard controls, by their IDs and window classes, with posted clicks and
// messages that Windows carries between processes. Every wait is bounded; on a timeout the
// driver throws, and the program is ended when the driver goes.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace orvane::testing {

// A wait that ran out or a program that went away: the test fails with this message.
class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The main window's controls.
inline constexpr int BannerId = 100;
inline constexpr int ListId = 101;
inline constexpr int OpenButtonId = 102;
inline constexpr int FindButtonId = 103;
// The prompt's controls.
inline constexpr int PromptTextId = 1001;
inline constexpr int PromptEditId = 1002;

// A path of the build (a Unix path under Wine) as the program must be given it: under Wine
// /a/b becomes the DOS name that Wine maps it to (Z:\a\b); elsewhere it is taken as it is.
std::wstring WindowsPath(const std::string& buildPath);
std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& text);

// A message box or the prompt: a dialog of class #32770 owned by the main window.
struct Dialog {
    HWND Handle = nullptr;
    std::wstring Title;
    // The text of its Static controls that have any, joined by a line feed: a message box's
    // message, or the prompt's prompt text.
    std::wstring StaticText;
    bool IsPrompt = false; // holds the prompt's edit control
};

class ProgramDriver {
public:
    // Starts the program and waits for its main window, captioned "View API's". Waits look
    // again every PollMs milliseconds.
    explicit ProgramDriver(const std::wstring& Program, DWORD TimeoutMs = 30000, DWORD PollMs = 5);
    ~ProgramDriver();
    ProgramDriver(const ProgramDriver&) = delete;
    ProgramDriver& operator=(const ProgramDriver&) = delete;

    HWND Main() const { return MainWindow; }
    HWND Control(int Id) const;
    DWORD ProcessId() const { return Process.dwProcessId; }

    std::wstring Caption() const;
    // Waits until the caption reads Expected (or, with Changed, anything but Old), or a dialog
    // comes up, or TimeoutMs pass; returns the caption as last read.
    std::wstring WaitForCaption(const std::wstring& Expected, DWORD TimeoutMs = 10000) const;
    std::wstring WaitForCaptionChange(const std::wstring& Old, DWORD TimeoutMs = 10000) const;
    std::wstring Text(HWND Window) const; // WM_GETTEXT, bounded

    // Posts BM_CLICK to a button of the main window or of a dialog.
    void Click(HWND Button) const;
    void ClickControl(int Id) const { Click(Control(Id)); }
    // The banner's click, as the Static control reports it to its parent.
    void ClickBanner() const;
    // Posts a key's press and release to a control of the main window, as the keyboard puts
    // them into the program's queue: its own message loop takes them. No key is held with it.
    void PressKey(HWND Control, WPARAM Key) const;

    // Waits for the dialog that the program shows next, owned by the main window.
    Dialog WaitForDialog(DWORD TimeoutMs = 20000) const;
    // The dialog that is up now, if any.
    bool FindDialog(Dialog& Found) const;
    // The prompt: sets its edit's text.
    void SetPromptText(const Dialog& Prompt, const std::wstring& Value) const;
    std::wstring PromptDefault(const Dialog& Prompt) const;
    // Presses IDOK or IDCANCEL, waits for the dialog to go, then for the program to have dealt
    // with it: either it shows its next dialog or it is back in its message loop.
    void Press(const Dialog& Shown, int ButtonId, DWORD TimeoutMs = 30000) const;

    // Waits until the program handles a sent message: every command it was busy with is done,
    // or it waits in a modal loop (a dialog).
    void Settle(DWORD TimeoutMs = 30000) const;

    // The list, read back entry by entry.
    int ListCount() const;
    int ListSelection() const;
    // Waits until the list's selection is Expected, or TimeoutMs pass; the selection as last
    // read.
    int WaitForSelection(int Expected, DWORD TimeoutMs = 10000) const;
    std::wstring ListText(int Index) const;
    std::vector<std::wstring> ListEntries() const;
    int ListHorizontalExtent() const;

    // Closes the main window and waits for the program to end; its exit code.
    DWORD Close(DWORD TimeoutMs = 10000);

private:
    LRESULT Send(HWND Window, UINT Message, WPARAM W, LPARAM L, DWORD TimeoutMs = 10000) const;
    void CheckAlive(const char* During) const;
    // Ends the program if it still runs, and lets go of it.
    void EndProgram() noexcept;
    HWND FindMainWindow() const;
    template <typename Condition>
    std::wstring WaitForCaptionWhere(Condition Holds, DWORD TimeoutMs) const;

    PROCESS_INFORMATION Process{};
    HWND MainWindow = nullptr;
    DWORD PollMs;
};

} // namespace orvane::testing
