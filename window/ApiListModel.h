// The list's model over the entries of a listing, which the commands keep in an EntryStore and
// hand over whole: the view learns of them in one insertion, never one row at a time.
#pragma once

#include "commands/EntryStore.h"
#include "commands/WidestEntry.h"

#include <QAbstractListModel>

#include <cstdint>
#include <functional>

namespace orvane {

class ApiListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit ApiListModel(QObject* parent = nullptr);

    // Shows no entries, and lets go of the ones it showed.
    void Clear();
    // Shows Entries in the emptied model; they must stay unchanged until the next Clear.
    void Show(const EntryStore& Entries);

    // The entries shown.
    const EntryStore& Entries() const;

    // How the view measures an entry, and how wide its characters' advances alone make it; the
    // model measures the rows it shows at once, then again when it is shown others, and so
    // knows how wide its widest entry is (commands/WidestEntry.h).
    using Measurer = std::function<std::int32_t(std::u16string_view)>;
    void SetMeasure(Measurer Measure, EntryAdvances Advances);
    // The width in pixels of the widest entry shown; 0 without a measure.
    std::int32_t WidestWidth() const { return Widest; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::int32_t WidestOf(const EntryStore& Entries) const;

    const EntryStore* Shown = nullptr;
    Measurer Measure;
    EntryAdvances Advances;
    std::int32_t Widest = 0;
};

} // namespace orvane
