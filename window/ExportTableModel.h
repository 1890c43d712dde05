// The export table window's rows for a QTableView: a model that answers each cell from the
// commands, which keep the table, its order and its filter. Nothing is copied into the model, so
// 65,535 rows cost only the cells drawn.
#pragma once

#include "commands/ExportTableCommands.h"

#include <QAbstractTableModel>

namespace orvane {

class ExportTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ExportTableModel(QObject* parent) : QAbstractTableModel(parent) {}

    // The commands whose rows to show; set once, before the first Reset.
    void SetCommands(const ExportTableCommands& NewCommands) { Commands = &NewCommands; }
    // The rows shown changed, in number, order or content.
    void Reset();
    // The cells of Column changed in every row.
    void ColumnChanged(int Column);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const ExportTableCommands* Commands = nullptr;
};

} // namespace orvane
