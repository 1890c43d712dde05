#include "window/QtTableWindowServices.h"

#include "window/ExportTableModel.h"
#include "window/ExportTableView.h"
#include "window/QtDialogs.h"
#include "window/QtText.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <algorithm>

namespace orvane {

void QtTableWindowServices::SetCaption(const Text& Caption) {
    Of.Window.setWindowTitle(ToQString(Caption));
}

void QtTableWindowServices::ShowRows(std::int32_t) {
    Of.Model.Reset();
}

void QtTableWindowServices::RedrawColumn(std::int32_t Column) {
    Of.Model.ColumnChanged(Column);
}

void QtTableWindowServices::StartFilling() {
    Of.StartFilling();
}

void QtTableWindowServices::SetSortIndicator(std::int32_t Column, bool Descending) {
    Of.Table.horizontalHeader()->setSortIndicator(Column, Descending ? Qt::DescendingOrder
                                                                     : Qt::AscendingOrder);
}

void QtTableWindowServices::SetStatus(const Text& Status, const Text& Tooltip) {
    Of.Status.setText(ToQString(Status));
    Of.Status.setToolTip(PlainTooltip(ToQString(Tooltip)));
}

void QtTableWindowServices::SetDetails(const Text& Details) {
    Of.Details.setPlainText(ToQString(Details));
}

void QtTableWindowServices::SetFilterText(const Text& Filter) {
    const QSignalBlocker quiet(&Of.Filter);
    Of.Filter.setText(ToQString(Filter));
}

std::vector<std::int32_t> QtTableWindowServices::SelectedRows() {
    // The selection's ranges, not its indices: all 65,535 rows selected are one range.
    std::vector<std::int32_t> rows;
    const QItemSelection selection = Of.Table.selectionModel()->selection();
    for (const QItemSelectionRange& range : selection)
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::int32_t QtTableWindowServices::CurrentRow() {
    const QModelIndex current = Of.Table.selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void QtTableWindowServices::SelectRows(const std::vector<std::int32_t>& Rows,
                                       std::int32_t Current) {
    QItemSelectionModel& model = *Of.Table.selectionModel();
    QItemSelection selection;
    const int lastColumn = TableColumnCount - 1;
    // One range for each run of adjacent rows.
    for (std::size_t first = 0; first < Rows.size();) {
        std::size_t last = first;
        while (last + 1 < Rows.size() && Rows[last + 1] == Rows[last] + 1)
            ++last;
        selection.select(Of.Model.index(Rows[first], 0), Of.Model.index(Rows[last], lastColumn));
        first = last + 1;
    }
    model.select(selection, QItemSelectionModel::ClearAndSelect);
    if (Current >= 0) {
        const QModelIndex index = Of.Model.index(Current, 0);
        model.setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        Of.Table.scrollTo(index);
    }
}

void QtTableWindowServices::SetClipboardText(std::string Utf8Text) {
    PutOnClipboard(std::move(Utf8Text));
}

std::optional<Text> QtTableWindowServices::ChooseFile(const Text& StartFolder) {
    return ChooseImageFile(Of.Window, StartFolder);
}

std::optional<Text> QtTableWindowServices::ChooseFolder(const Text& StartFolder) {
    return orvane::ChooseFolder(Of.Window, u"System Folder", StartFolder);
}

void QtTableWindowServices::MsgBox(const Text& Prompt, std::int32_t Style,
                                   const std::optional<Text>& Title) {
    ShowMessageBox(Of.Window, Prompt, Style, Title);
}

void QtTableWindowServices::CloseWindow() {
    Of.Window.close();
}

} // namespace orvane
