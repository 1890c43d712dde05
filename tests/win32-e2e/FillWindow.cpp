// Starts this build's orvane.exe, lists the DLL that its first prompt proposes (the system
// folder's shell32.dll) as a user would, and prints "listed" and the caption once the list is
// filled; then holds the window open until a line or the end of input arrives, and closes it.
// The screenshot script photographs the window meanwhile.
#include "tests/win32-e2e/ProgramDriver.h"

#include <cstdio>
#include <iostream>
#include <string>

using namespace orvane::testing;

int main() {
    try {
        ProgramDriver program(WindowsPath(ORVANE_E2E_PROGRAM));
        program.ClickControl(OpenButtonId);
        const Dialog prompt = program.WaitForDialog();
        if (!prompt.IsPrompt)
            throw DriverError("a message box came up instead of the prompt: " +
                              Narrow(prompt.StaticText));
        program.Press(prompt, IDOK);
        Dialog box;
        if (program.FindDialog(box))
            throw DriverError("\"" + Narrow(box.Title) + "\": " + Narrow(box.StaticText));
        // Select an entry a little way down, as a user looking at the list would.
        PostMessageW(program.Control(ListId), LB_SETCURSEL, 3, 0);
        program.Settle();
        std::cout << "listed " << Narrow(program.Caption()) << std::endl;
        std::string line;
        std::getline(std::cin, line);
        program.Close();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "FillWindow: %s\n", error.what());
        return 1;
    }
}
