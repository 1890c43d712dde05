// The program's one window over the Win32 API: the banner, the list of exported names and the
// Open and Find buttons, laid out for the window's DPI, with the list's context menu, the
// window's keys and the files dropped on it. What the controls do is the shared commands'; this
// class makes the controls and hands their events on.
#pragma once

#include "commands/ViewAPIsCommands.h"
#include "commands/WindowServices.h"
#include "win32/ApiListBox.h"
#include "win32/ExportTableWindows.h"
#include "win32/GdiHandles.h"
#include "win32/Win32WindowServices.h"

#include <windows.h>

#include <exception>
#include <memory>
#include <optional>

namespace orvane::win32 {

class frmViewAPIs {
public:
    // Creates the window, hidden, at the size its DPI asks for. Throws a RaisedError when the
    // window or its controls cannot be made.
    explicit frmViewAPIs(HINSTANCE Instance);
    ~frmViewAPIs();
    frmViewAPIs(const frmViewAPIs&) = delete;
    frmViewAPIs& operator=(const frmViewAPIs&) = delete;

    // Shows the window; the list takes the focus when the window is active.
    void Show(int CmdShow);
    // The program's message loop, with the window's keys and the keyboard's dialog navigation
    // (HandleKeys); runs until the window is closed and returns the program's exit code.
    int RunMessageLoop();
    // What the message loop does with each message before dispatching it: the window's keys
    // (Ctrl+C, Ctrl+T, Ctrl+F, F3, Shift+F3, F1, Ctrl+O) become their commands, then Tab moves
    // between the controls and Enter presses the focused button or shows the focused entry's
    // details. True when Message was handled here and must not be dispatched.
    bool HandleKeys(MSG& Message);

    HWND Handle() const { return Window; }
    WindowServices& Services() { return *ServicesOverWin32; }
    // The export table windows opened from this window; they close with it.
    ExportTableWindows& TableWindows() { return *Tables; }

    // The controls' events, handled by the shared commands.
    void cmdViewAPIs_Click() { Commands->Guarded(&ViewAPIsCommands::cmdViewAPIs_Click); }
    void cmdFind_Click() { Commands->Guarded(&ViewAPIsCommands::cmdFind_Click); }
    void imgBanner_Click() { Commands->Guarded(&ViewAPIsCommands::imgBanner_Click); }
    // Lists a file as if its path had been typed into the Open prompt.
    void OpenPath(const Text& Path) {
        Commands->Guarded([this, Path] { Commands->OpenPath(Path); });
    }
    // The same once the message loop runs, after the window has been shown and drawn.
    void OpenPathWhenShown(const Text& Path);

private:
    static LRESULT CALLBACK Procedure(HWND Window, UINT Message, WPARAM W, LPARAM L) noexcept;
    LRESULT OnMessage(UINT Message, WPARAM W, LPARAM L);
    void CreateControls();
    HWND MakeControl(const wchar_t* Class, const wchar_t* Caption, DWORD Style, DWORD ExStyle,
                     int Id);
    // Fonts, pictures and layout for Dpi; the window's own size is set by the caller.
    void ApplyDpi(UINT NewDpi);
    SIZE WindowSize(UINT AtDpi) const;
    void OnCommand(int Id, int Code);
    // The list's context menu for WM_CONTEXTMENU at Point; false when Point lies off the
    // entries' area, which the menu is not for.
    bool ShowListMenuAt(POINT Point);
    void Run(void (ViewAPIsCommands::*Command)()) { Commands->Guarded(Command); }

    HINSTANCE Instance;
    HWND Window = nullptr;
    HWND imgBanner = nullptr;
    HWND lstAPIs = nullptr;
    HWND cmdViewAPIs = nullptr;
    HWND cmdFind = nullptr;
    // The control that had the focus when the window was last deactivated.
    HWND FocusedControl = nullptr;

    UINT Dpi = 0;
    FontHandle Font;
    BitmapHandle Banner;
    IconHandle BigIcon;
    IconHandle SmallIcon;
    HCURSOR BannerPointer = nullptr;
    AcceleratorHandle Keys;

    bool EndsMessageLoop = false;
    std::optional<Text> PendingPath;
    std::exception_ptr CreateError;

    // Declared before the list and the commands, so that the table windows go after them.
    std::unique_ptr<ExportTableWindows> Tables;
    std::unique_ptr<ApiListBox> List;
    std::unique_ptr<Win32WindowServices> ServicesOverWin32;
    std::unique_ptr<ViewAPIsCommands> Commands;
};

} // namespace orvane::win32
