// The export table window over the Win32 API: the filter field, the table of every export in a
// ListView that holds no rows of its own (LVS_OWNERDATA), the details pane and the status line,
// laid out for the window's DPI, with the table's context menu, the window's keys, its tooltip
// for cut cells and the files dropped on it. What they do is ExportTableCommands'; this class
// makes the controls and hands their events on. Modeless and resizable; several may be open.
#pragma once

#include "commands/ExportTableCommands.h"
#include "win32/CutCellTip.h"
#include "win32/GdiHandles.h"
#include "win32/Win32TableWindowServices.h"

#include <windows.h>

#include <shellapi.h>

#include <exception>
#include <memory>

namespace orvane::win32 {

class frmExportTable {
public:
    // Creates the window, hidden, at the size its DPI asks for. Opener owns the dialogs that
    // come up before the window is shown. Throws a RaisedError when the window or its controls
    // cannot be made.
    frmExportTable(HINSTANCE Instance, HWND Opener);
    ~frmExportTable();
    frmExportTable(const frmExportTable&) = delete;
    frmExportTable& operator=(const frmExportTable&) = delete;

    ExportTableCommands& Commands() { return *TableCommands; }
    // Shows the window and puts the focus in the table.
    void Show();
    // What the message loop does with each message before dispatching it: the window's keys
    // (Ctrl+C, Ctrl+A, Ctrl+F, Ctrl+O, Ctrl+W, Esc) become their commands, then Tab moves
    // between the controls. True when Message was handled here and must not be dispatched.
    bool HandleKeys(MSG& Message);

    // Null once the window is closed.
    HWND Handle() const { return Window; }

private:
    static LRESULT CALLBACK Procedure(HWND Window, UINT Message, WPARAM W, LPARAM L) noexcept;
    static LRESULT CALLBACK ListProcedure(HWND List, UINT Message, WPARAM W, LPARAM L, UINT_PTR Id,
                                          DWORD_PTR Self) noexcept;
    LRESULT OnMessage(UINT Message, WPARAM W, LPARAM L);
    bool OnNotify(NMHDR& Header, LRESULT& Result);
    void OnCommand(int Id, int Code);
    void CreateControls();
    HWND MakeControl(const wchar_t* Class, DWORD Style, DWORD ExStyle, int Id);
    void AddColumns();
    void ApplyDpi(UINT NewDpi);
    void Layout();
    void ShowTableMenuAt(POINT Point);
    void Run(const std::function<void()>& Handler) { TableCommands->Guarded(Handler); }
    void OpenDroppedFile(HDROP Drop);
    // Ctrl+C and Ctrl+A in an edit field act on its text; elsewhere on the table's rows.
    void CopyKey();
    void SelectAllKey();

    HINSTANCE Instance;
    HWND Opener;
    HWND Window = nullptr;
    HWND txtFilter = nullptr;
    HWND tblExports = nullptr;
    HWND txtDetails = nullptr;
    HWND lblStatus = nullptr;
    HWND StatusTip = nullptr;
    HWND FocusedControl = nullptr;

    UINT Dpi = 0;
    FontHandle Font;
    IconHandle BigIcon;
    IconHandle SmallIcon;
    AcceleratorHandle Keys;
    std::exception_ptr CreateError;

    std::unique_ptr<CutCellTip> CellTip;
    std::unique_ptr<Win32TableWindowServices> Services;
    std::unique_ptr<ExportTableCommands> TableCommands;
};

} // namespace orvane::win32
