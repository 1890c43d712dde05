// The export table window's services over Qt: its table view and model, filter field, status
// line and details pane, and the dialogs of window/QtDialogs.h.
#pragma once

#include "commands/TableWindowServices.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace orvane {

class ExportTableModel;
class ExportTableView;

class QtTableWindowServices final : public TableWindowServices {
public:
    // The controls of Window; all must outlive the services.
    struct Controls {
        QWidget& Window;
        ExportTableView& Table;
        ExportTableModel& Model;
        QLineEdit& Filter;
        QLabel& Status;
        QPlainTextEdit& Details;
        // Has the window call ExportTableCommands::FillResolved from idle steps.
        std::function<void()> StartFilling;
    };
    explicit QtTableWindowServices(const Controls& Of) : Of(Of) {}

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

private:
    Controls Of;
};

} // namespace orvane
