// The export table window's services over its Win32 controls: the ListView's rows and selection,
// the header's sort arrow, the status line and its tooltip, the details pane, the filter field,
// the clipboard and the system's dialogs.
#pragma once

#include "commands/TableWindowServices.h"

#include <windows.h>

namespace orvane::win32 {

// The window's timer whose WM_TIMER calls ExportTableCommands::FillResolved until it answers
// false. WM_TIMER comes only when no other message waits, so the filling never holds up input.
inline constexpr UINT_PTR TableFillTimerId = 1;

class Win32TableWindowServices : public TableWindowServices {
public:
    struct Controls {
        HWND Window = nullptr;
        HWND Filter = nullptr;
        HWND List = nullptr;
        HWND Details = nullptr;
        HWND Status = nullptr;
        HWND StatusTip = nullptr; // a tooltip with the status line as its tool
    };
    // The controls must outlive the services. DialogOwner owns the dialogs while the window is
    // hidden (a window that opens nothing is never shown).
    Win32TableWindowServices(const Controls& Parts, HWND DialogOwner)
        : Parts(Parts), DialogOwner(DialogOwner) {}

    void SetCaption(const Text& Caption) override;
    void ShowRows(std::int32_t Count) override;
    void RedrawColumn(std::int32_t Column) override;
    void StartFilling() override;
    void SetSortIndicator(std::int32_t Column, bool Descending) override;
    void SetStatus(const Text& Status, const Text& Tooltip) override;
    void SetDetails(const Text& Details) override;
    void SetFilterText(const Text& Filter) override;
    std::vector<std::int32_t> SelectedRows() override;
    std::int32_t CurrentRow() override;
    void SelectRows(const std::vector<std::int32_t>& Rows, std::int32_t Current) override;
    void SetClipboardText(std::string Utf8Text) override;
    std::optional<Text> ChooseFile(const Text& StartFolder) override;
    std::optional<Text> ChooseFolder(const Text& StartFolder) override;
    void MsgBox(const Text& Prompt, std::int32_t Style, const std::optional<Text>& Title) override;
    void CloseWindow() override;

    // True while the services change the filter field or the table's selection themselves: the
    // window hands such changes on to no command.
    bool Changing() const { return ChangeDepth > 0; }

private:
    HWND Owner() const;

    Controls Parts;
    HWND DialogOwner;
    int ChangeDepth = 0;
    Text StatusTipText;
    Text ShownDetails; // the read-only pane's text
};

} // namespace orvane::win32
