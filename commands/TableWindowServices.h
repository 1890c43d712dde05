// The toolkit services that the export table window's commands rely on. The commands keep the
// table, its order, its filter and every cell's text; a toolkit's window only draws the rows it
// is told about, asks ExportTableCommands for their texts, and hands its controls' events to the
// commands. Tests answer these with scripted services.
#pragma once

#include "common/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

class TableWindowServices {
public:
    virtual ~TableWindowServices() = default;

    // The window's caption, "shell32.dll - Export Table".
    virtual void SetCaption(const Text& Caption) = 0;

    // The rows shown changed, in number, in order or in content: the table now shows Count rows
    // (view indices 0 to Count - 1), and the toolkit asks ExportTableCommands::CellText again for
    // those it draws. It drops its selection; the commands set the one to keep with SelectRows.
    virtual void ShowRows(std::int32_t Count) = 0;

    // The cells of Column changed in the rows shown: the toolkit draws them again.
    virtual void RedrawColumn(std::int32_t Column) = 0;
    // The commands have cells to fill: the toolkit calls ExportTableCommands::FillResolved from
    // idle steps on the window's thread, a few milliseconds each, until it answers false.
    virtual void StartFilling() = 0;

    // The header's sort arrow on Column (0 to 6), pointing up for ascending; Column -1 shows
    // none.
    virtual void SetSortIndicator(std::int32_t Column, bool Descending) = 0;

    // The status line below the table, and the tooltip it shows (the file's whole path).
    virtual void SetStatus(const Text& Status, const Text& Tooltip) = 0;

    // The details pane's whole text (lines joined by CR LF). The pane wraps it and never makes
    // the window wider.
    virtual void SetDetails(const Text& Details) = 0;

    // The filter field's text, set without the toolkit calling SetFilter back (Esc clears it).
    virtual void SetFilterText(const Text& Filter) = 0;

    // The selected rows' view indices, in ascending order, and the current row (the one with the
    // focus, whose details the pane shows), -1 for none.
    virtual std::vector<std::int32_t> SelectedRows() = 0;
    virtual std::int32_t CurrentRow() = 0;
    // Selects exactly Rows (view indices, ascending) and makes Current the current row, scrolled
    // into view; Current -1 leaves no row current.
    virtual void SelectRows(const std::vector<std::int32_t>& Rows, std::int32_t Current) = 0;

    // Puts UTF-8 text on the system's clipboard in place of what it held.
    virtual void SetClipboardText(std::string Utf8Text) = 0;
    // The system's dialog for choosing a file to open, starting in StartFolder (empty: the
    // system's choice): the chosen path, or nothing when the user cancels.
    virtual std::optional<Text> ChooseFile(const Text& StartFolder) = 0;
    // The system's dialog for choosing a folder, starting in StartFolder: the chosen folder, or
    // nothing when the user cancels.
    virtual std::optional<Text> ChooseFolder(const Text& StartFolder) = 0;
    // A modal message box over the window, with the styles of WindowServices.h (BoxWarning...).
    // Without a title it bears the application title.
    virtual void MsgBox(const Text& Prompt, std::int32_t Style,
                        const std::optional<Text>& Title) = 0;

    // Closes the window (Esc with an empty filter).
    virtual void CloseWindow() = 0;
};

} // namespace orvane
