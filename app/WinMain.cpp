// The program's start on Windows: the window is the whole program, and it ends when the window
// closes.
#include "commands/AppTitle.h"
#include "commands/ProgramUsage.h"
#include "win32/CommandLine.h"
#include "win32/ErrorBox.h"
#include "win32/frmViewAPIs.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE, PWSTR, int CmdShow) {
    try {
        // A GUI program has no console to print to: its usage comes in a message box.
        const std::optional<orvane::Text> argument = orvane::win32::PathArgument();
        if (argument == orvane::Text(u"/?")) {
            const orvane::Text text =
                orvane::ProgramUsage(u"/?", u"") + u"\nVersion " + orvane::ProgramVersion();
            MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.c_str()),
                        reinterpret_cast<const wchar_t*>(orvane::ApplicationTitle().c_str()),
                        MB_OK | MB_ICONINFORMATION);
            return 0;
        }
        orvane::win32::frmViewAPIs window(Instance);
        window.Show(CmdShow);
        // A path on the command line (Explorer's "Open with") is listed once the window is up,
        // as if it had been typed into the Open prompt.
        if (argument)
            window.OpenPathWhenShown(*argument);
        return window.RunMessageLoop();
    } catch (...) {
        orvane::win32::ShowErrorBox(nullptr, std::current_exception());
        return 1;
    }
}
