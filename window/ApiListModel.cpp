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
        Widest = WidestOf(Entries);
    beginInsertRows(QModelIndex(), 0, Entries.Count() - 1);
    Shown = &Entries;
    endInsertRows();
}

const EntryStore& ApiListModel::Entries() const {
    static const EntryStore none;
    return Shown != nullptr ? *Shown : none;
}

void ApiListModel::SetMeasure(Measurer NewMeasure, EntryAdvances NewAdvances) {
    Measure = std::move(NewMeasure);
    Advances = std::move(NewAdvances);
    // The rows shown were measured the old way.
    if (Measure && Shown != nullptr)
        Widest = WidestOf(*Shown);
}

std::int32_t ApiListModel::WidestOf(const EntryStore& Entries) const {
    // Kerning may make an entry a little wider or narrower than its advances: a twentieth.
    constexpr double KerningSlack = 0.05;
    return WidestEntryWidth(Entries, Measure, Advances, KerningSlack);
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
