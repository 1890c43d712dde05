// The window services over the Win32 API: the prompt dialog, MessageBoxW, the window's list box
// and caption. The only place that opens dialogs.
#pragma once

#include "commands/WindowServices.h"
#include "win32/ApiListBox.h"

#include <windows.h>

#include <functional>

namespace orvane::win32 {

class Win32WindowServices : public WindowServices {
public:
    // Window owns the dialogs and carries the caption; both must outlive the services.
    Win32WindowServices(HWND Window, ApiListBox& List) : Window(Window), List(List) {}

    Text InputBox(const Text& Prompt, const Text& Title, const Text& Default) override;
    void MsgBox(const Text& Prompt, std::int32_t Style, const std::optional<Text>& Title) override;

    void ListClear() override { List.Clear(); }
    void ListShow(const EntryStore& Entries) override { List.Show(Entries); }
    const EntryStore& ListEntries() override { return List.Entries(); }
    std::int32_t ListIndex() override { return List.Index(); }
    void SetListIndex(std::int32_t Index) override;
    void FocusList() override;

    void SetCaption(const Text& Caption) override;

    void SetClipboardText(std::string Utf8Text) override;
    std::optional<Text> ChooseFile(const Text& StartFolder) override;

    // Opens the window through ExportTableOpener, which the export table window's code sets;
    // while it is unset the command opens nothing.
    void OpenExportTable(const ExportTableRequest& Request) override {
        if (ExportTableOpener)
            ExportTableOpener(Request);
    }
    std::function<void(const ExportTableRequest&)> ExportTableOpener;

private:
    HWND Window;
    ApiListBox& List;
};

} // namespace orvane::win32
