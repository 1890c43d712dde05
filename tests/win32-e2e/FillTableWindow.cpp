// Starts this build's orvane.exe, lists the DLL that its first prompt proposes (the system
// folder's shell32.dll), selects an entry and opens the export table window over it, as a user
// would; with an argument, types it into the table's filter. Prints "listed" and the table
// window's caption once it is filled, then holds it open until a line or the end of input
// arrives, and closes the program. The screenshot script photographs the window meanwhile.
//
//   orvane_win32_fill_table_window [FILTER]
#include "tests/win32-e2e/ProgramDriver.h"
#include "tests/win32-e2e/TableWindowDriver.h"

#include <cstdio>
#include <iostream>
#include <string>

using namespace orvane::testing;

int main(int argc, char** argv) {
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
        PostMessageW(program.Control(ListId), LB_SETCURSEL, 3, 0);
        program.Settle();
        PostMessageW(program.Main(), WM_COMMAND, ExportTableCommandId, 0);
        const TableWindowDriver table(program);
        if (argc > 1)
            table.SetFilter(Widen(argv[1]));
        program.Settle();
        std::cout << "listed " << Narrow(table.Caption()) << std::endl;
        std::string line;
        std::getline(std::cin, line);
        program.Close();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "FillTableWindow: %s\n", error.what());
        return 1;
    }
}
