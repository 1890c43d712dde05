#include "window/ApiListModel.h"

#include "commands/DisplayedEntry.h"
#include "commands/WidestEntry.h"
#include "window/QtText.h"

namespace orvane {

ApiListModel::ApiListModel(QObject* parent) : QAbstractListModel(parent) {}

void ApiListModel::Clear() {
    beginResetModel();
    Shown = nullptr;
    Widest = 0;
    endResetModel();
}

void ApiListModel::Show(const EntryStore& Entries) {
    if (Shown != nullptr)
        Clear();
    if (Entries.Count() == 0)
        return;
    if (Measure)
        Widest = WidestEntryWidth(Entries, Measure, MaxCharWidth);
    beginInsertRows(QModelIndex(), 0, Entries.Count() - 1);
    Shown = &Entries;
    endInsertRows();
}

const EntryStore& ApiListModel::Entries() const {
    static const EntryStore none;
    return Shown != nullptr ? *Shown : none;
}

void ApiListModel::SetMeasure(Measurer NewMeasure, std::int32_t NewMaxCharWidth) {
    Measure = std::move(NewMeasure);
    MaxCharWidth = NewMaxCharWidth;
    // The rows shown were measured the old way.
    if (Measure && Shown != nullptr)
        Widest = WidestEntryWidth(*Shown, Measure, MaxCharWidth);
}

int ApiListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || Shown == nullptr ? 0 : Shown->Count();
}

QVariant ApiListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || Shown == nullptr ||
        index.row() >= Shown->Count())
        return {};
    // Drawn with its unusual characters escaped; the entry itself stays as it is for readers.
    return ToQString(DisplayedEntry(Shown->At(index.row())));
}

} // namespace orvane
