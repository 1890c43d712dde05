// The program's open export table windows: each opens over a table read already or a file, and
// lives until it is closed or its owner goes. Several may be open at once, each modeless.
#pragma once

#include "commands/ExportTableCommands.h"
#include "win32/frmExportTable.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

namespace orvane::win32 {

class ExportTableWindows {
public:
    // Opener owns the dialogs that come up before a new window shows (the main window).
    ExportTableWindows(HINSTANCE Instance, HWND Opener) : Instance(Instance), Opener(Opener) {}
    // Closes every window still open.
    ~ExportTableWindows() = default;
    ExportTableWindows(const ExportTableWindows&) = delete;
    ExportTableWindows& operator=(const ExportTableWindows&) = delete;

    // A new window over the table the main window read from Path, with SelectedRow (an index in
    // the table's ordinal order) selected and scrolled into view.
    void OpenTable(const Text& Path, std::shared_ptr<const ExportTable> Table,
                   std::optional<std::size_t> SelectedRow);
    // A new window over the file at Path, read now.
    void OpenPath(const Text& Path);
    // A new window over the file that the user picks in the system's file dialog.
    void ChooseAndOpen();

    // Closes every window still open (the main window closes).
    void CloseAll();

    // The keys of the open windows, for the program's message loop (frmExportTable::HandleKeys).
    // The loop runs no command when it calls this, so the windows closed since are let go here.
    bool HandleKeys(MSG& Message);

    // Lets go of the windows closed since, whose commands have all returned: call it where no
    // command of theirs runs.
    void ForgetClosed();

    // The windows open now, for tests.
    std::vector<frmExportTable*> OpenWindows() const;

private:
    // Makes a window, hidden, and shows it when Fill opens something in it; a window that opens
    // nothing goes at once.
    void Open(const std::function<bool(ExportTableCommands&)>& Fill);

    HINSTANCE Instance;
    HWND Opener;
    std::vector<std::unique_ptr<frmExportTable>> Windows;
};

} // namespace orvane::win32
