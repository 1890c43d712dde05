#include "window/ApiListModel.h"

#include "commands/WidestEntry.h"
#include "window/QtText.h"

#include <QMetaObject>

namespace orvane {

ApiListModel::ApiListModel(QObject* parent) : QAbstractListModel(parent) {}

void ApiListModel::Clear() {
    beginResetModel();
    Store.Clear();
    Committed = 0;
    Widest = 0;
    endResetModel();
}

void ApiListModel::Append(std::u16string_view Entry, std::u16string_view Suffix) {
    Store.Append(Entry, Suffix);
    if (!CommitQueued) {
        CommitQueued = true;
        QMetaObject::invokeMethod(this, &ApiListModel::Commit, Qt::QueuedConnection);
    }
}

void ApiListModel::Commit() {
    CommitQueued = false;
    const std::int32_t count = Store.Count();
    if (count <= Committed)
        return;
    if (Measure)
        Widest = WidestEntryWidth(Store, Measure, MaxCharWidth);
    beginInsertRows(QModelIndex(), Committed, count - 1);
    Committed = count;
    endInsertRows();
}

void ApiListModel::SetMeasure(Measurer NewMeasure, std::int32_t NewMaxCharWidth) {
    Measure = std::move(NewMeasure);
    MaxCharWidth = NewMaxCharWidth;
    // The rows shown were measured the old way, and no commit may come to measure them again.
    // Rows still pending are measured with them; their commit measures them all once more.
    if (Measure && Committed > 0)
        Widest = WidestEntryWidth(Store, Measure, MaxCharWidth);
}

int ApiListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Committed;
}

QVariant ApiListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= Committed)
        return {};
    return ToQString(Store.At(index.row()));
}

} // namespace orvane
