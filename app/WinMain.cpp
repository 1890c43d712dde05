// The program's start on Windows: the window is the whole program, and it ends when the window
// closes.
#include "win32/CommandLine.h"
#include "win32/ErrorBox.h"
#include "win32/frmViewAPIs.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE, PWSTR, int CmdShow) {
    try {
        orvane::win32::frmViewAPIs window(Instance);
        window.Show(CmdShow);
        // A path on the command line (Explorer's "Open with") is listed once the window is up,
        // as if it had been typed into the Open prompt.
        if (const std::optional<orvane::Text> path = orvane::win32::PathArgument())
            window.OpenPathWhenShown(*path);
        return window.RunMessageLoop();
    } catch (...) {
        orvane::win32::ShowErrorBox(nullptr, std::current_exception());
        return 1;
    }
}
