#include "window/ExportTableModel.h"

#include "window/QtText.h"

namespace orvane {

void ExportTableModel::Reset() {
    beginResetModel();
    endResetModel();
}

void ExportTableModel::ColumnChanged(int Column) {
    const int rows = rowCount();
    if (rows > 0)
        emit dataChanged(index(0, Column), index(rows - 1, Column), {Qt::DisplayRole});
}

int ExportTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || Commands == nullptr ? 0 : Commands->ShownCount();
}

int ExportTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : TableColumnCount;
}

QVariant ExportTableModel::data(const QModelIndex& index, int role) const {
    if (Commands == nullptr || !index.isValid() || index.row() >= Commands->ShownCount())
        return {};
    if (role == Qt::DisplayRole)
        return ToQString(Commands->CellText(index.row(), index.column()));
    if (role == Qt::TextAlignmentRole) {
        // Numbers line up on their last digit.
        const auto column = static_cast<TableColumn>(index.column());
        const bool number = column == TableColumn::Ordinal || column == TableColumn::Hint;
        return QVariant::fromValue(Qt::Alignment(number ? Qt::AlignRight : Qt::AlignLeft) |
                                   Qt::AlignVCenter);
    }
    return {};
}

QVariant ExportTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= TableColumnCount)
        return {};
    return ToQString(TableColumnHeaders[static_cast<std::size_t>(section)]);
}

} // namespace orvane
