// The window services over Qt: QInputDialog, QMessageBox, the window's list box and caption.
// The only place that opens dialogs.
#pragma once

#include "commands/WindowServices.h"
#include "window/ApiListBox.h"

#include <QWidget>

namespace orvane {

class QtWindowServices : public WindowServices {
public:
    // Window parents the dialogs and carries the caption; both must outlive the services.
    QtWindowServices(QWidget& Window, ApiListBox& List) : Window(Window), List(List) {}

    Text InputBox(const Text& Prompt, const Text& Title, const Text& Default) override;
    void MsgBox(const Text& Prompt, std::int32_t Style, const std::optional<Text>& Title) override;

    void ListClear() override { List.Clear(); }
    void ListShow(const EntryStore& Entries) override { List.Show(Entries); }
    const EntryStore& ListEntries() override { return List.Entries(); }
    std::int32_t ListIndex() override { return List.Index(); }
    void SetListIndex(std::int32_t Index) override;
    void FocusList() override { List.setFocus(); }

    void SetCaption(const Text& Caption) override;

    void SetClipboardText(std::string Utf8Text) override;
    std::optional<Text> ChooseFile(const Text& StartFolder) override;

    // A table window of its own, beside the main window.
    void OpenExportTable(const ExportTableRequest& Request) override;

private:
    QWidget& Window;
    ApiListBox& List;
};

} // namespace orvane
