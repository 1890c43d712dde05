// Reads and drives a running program's export table window from another process, as automation
// tools do: the ListView's rows through LVM_GETITEMCOUNT and LVM_GETITEMTEXTW, whose buffers
// must lie in the program's own memory, the header through HDM_GETITEMW, the other controls
// through the messages Windows carries between processes.
#pragma once

#include "tests/win32-e2e/ProgramDriver.h"

#include <windows.h>

#include <string>
#include <vector>

namespace orvane::testing {

// The table window's controls.
inline constexpr int TableFilterId = 300;
inline constexpr int TableListId = 301;
inline constexpr int TableDetailsId = 302;
inline constexpr int TableStatusId = 303;
// The main window's command that opens a table window ("Export Table...", Ctrl+T).
inline constexpr int ExportTableCommandId = 209;

class TableWindowDriver {
public:
    // Waits for a visible window of class frmExportTable of Program other than those in Known.
    TableWindowDriver(const ProgramDriver& Program, const std::vector<HWND>& Known = {},
                      DWORD TimeoutMs = 20000);
    ~TableWindowDriver();
    TableWindowDriver(const TableWindowDriver&) = delete;
    TableWindowDriver& operator=(const TableWindowDriver&) = delete;

    HWND Window() const { return Handle; }
    HWND Control(int Id) const { return GetDlgItem(Handle, Id); }
    std::wstring Caption() const { return Program.Text(Handle); }
    // The status bar answers WM_GETTEXT with its first part.
    std::wstring Status() const { return Program.Text(Control(TableStatusId)); }
    std::wstring Details() const { return Program.Text(Control(TableDetailsId)); }

    int RowCount() const;
    std::wstring Cell(int Row, int Column) const;
    std::vector<std::wstring> Column(int Column) const;
    // The selected rows, through LVM_GETNEXTITEM.
    std::vector<int> SelectedRows() const;
    // HDF_SORTUP, HDF_SORTDOWN or 0 for Column's header.
    int SortArrow(int Column) const;
    std::wstring CueBanner() const;

    // Types Text into the filter field (WM_SETTEXT, which sends EN_CHANGE) and waits until the
    // program has dealt with it.
    void SetFilter(const std::wstring& Text) const;
    // A click on Column's header, as the mouse posts it.
    void ClickHeader(int Column) const;

private:
    // A block of the program's memory, freed when the driver goes.
    void* Remote(std::size_t Bytes) const;
    void Write(void* At, const void* From, std::size_t Bytes) const;
    void Read(const void* At, void* Into, std::size_t Bytes) const;
    LRESULT Send(HWND Window, UINT Message, WPARAM W, LPARAM L) const;

    const ProgramDriver& Program;
    HWND Handle = nullptr;
    HANDLE Process = nullptr;
    void* Block = nullptr;
};

} // namespace orvane::testing
