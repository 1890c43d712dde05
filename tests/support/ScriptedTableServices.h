// Table window services with no toolkit: the rows, selection, texts and boxes kept where a test
// reads them. The table commands' tests run over these once, for both windows.
#pragma once

#include "commands/ExportTableCommands.h"
#include "commands/TableWindowServices.h"
#include "common/Utf8.h"
#include "tests/support/ScriptedDialogs.h"

#include <string>
#include <vector>

namespace orvane::testing {

class ScriptedTableServices : public TableWindowServices, public ScriptedDialogs {
public:
    void SetCaption(const Text& NewCaption) override { Caption = NewCaption; }
    void ShowRows(std::int32_t Count) override {
        Rows = Count;
        Selected.clear();
        Current = -1;
        ++RowsShown;
    }
    void RedrawColumn(std::int32_t Column) override { RedrawnColumns.push_back(Column); }
    void StartFilling() override { ++FillsStarted; }
    void SetSortIndicator(std::int32_t Column, bool Descending) override {
        SortColumn = Column;
        SortDescending = Descending;
    }
    void SetStatus(const Text& NewStatus, const Text& NewTooltip) override {
        Status = NewStatus;
        StatusTooltip = NewTooltip;
    }
    void SetDetails(const Text& NewDetails) override { Details = NewDetails; }
    void SetFilterText(const Text& NewFilter) override { FilterText = NewFilter; }
    std::vector<std::int32_t> SelectedRows() override { return Selected; }
    std::int32_t CurrentRow() override { return Current; }
    void SelectRows(const std::vector<std::int32_t>& NewRows, std::int32_t NewCurrent) override {
        for (const std::int32_t row : NewRows)
            EXPECT_TRUE(row >= 0 && row < Rows) << "row " << row << " of " << Rows;
        Selected = NewRows;
        Current = NewCurrent;
    }
    void SetClipboardText(std::string Utf8Text) override { Clipboard = std::move(Utf8Text); }
    std::optional<Text> ChooseFile(const Text& StartFolder) override {
        FileDialogFolders.push_back(StartFolder);
        return FileDialogAnswer;
    }
    std::optional<Text> ChooseFolder(const Text& StartFolder) override {
        FolderDialogFolders.push_back(StartFolder);
        return FolderDialogAnswer;
    }
    void MsgBox(const Text& Prompt, std::int32_t Style, const std::optional<Text>& Title) override {
        RecordBox(Prompt, Style, Title, Caption);
    }
    void CloseWindow() override { Closed = true; }

    Text Caption;
    std::int32_t Rows = 0;
    int RowsShown = 0; // how often the rows were handed over
    std::vector<std::int32_t> RedrawnColumns;
    int FillsStarted = 0;
    std::vector<std::int32_t> Selected;
    std::int32_t Current = -1;
    std::int32_t SortColumn = -1;
    bool SortDescending = false;
    Text Status;
    Text StatusTooltip;
    Text Details;
    Text FilterText;
    std::optional<std::string> Clipboard;
    std::optional<Text> FileDialogAnswer;
    std::vector<Text> FileDialogFolders;
    std::optional<Text> FolderDialogAnswer;
    std::vector<Text> FolderDialogFolders;
    bool Closed = false;
};

// A table window's commands over scripted services.
struct ScriptedTable {
    ScriptedTableServices Services;
    ExportTableCommands Commands{Services};

    // One column's cells, top to bottom, in UTF-8.
    std::vector<std::string> Column(TableColumn column) const {
        std::vector<std::string> cells;
        for (std::int32_t row = 0; row < Commands.ShownCount(); ++row)
            cells.push_back(ToUtf8(Commands.CellText(row, std::int32_t(column))));
        return cells;
    }
};

} // namespace orvane::testing
