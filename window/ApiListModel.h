// The list's model: entries in an EntryStore, shown to the view in batches. Appending neither
// allocates per entry nor signals the view per row; pending rows are handed to the view with
// one insertion when anything reads the list, or when the event loop next runs.
#pragma once

#include "commands/EntryStore.h"

#include <QAbstractListModel>

#include <cstdint>
#include <functional>
#include <string_view>

namespace orvane {

class ApiListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit ApiListModel(QObject* parent = nullptr);

    void Clear();
    void Append(std::u16string_view Entry, std::u16string_view Suffix = {});
    // Hands pending rows to the view.
    void Commit();

    // Every entry, committed or not.
    const EntryStore& Entries() const { return Store; }

    // How the view measures an entry, and the widest that any one character can be; the model
    // measures the rows it shows at once, then again at each commit, and so knows how wide its
    // widest entry is.
    using Measurer = std::function<std::int32_t(std::u16string_view)>;
    void SetMeasure(Measurer Measure, std::int32_t MaxCharWidth);
    // The width in pixels of the widest committed entry; 0 without a measure.
    std::int32_t WidestWidth() const { return Widest; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    EntryStore Store;
    std::int32_t Committed = 0;
    bool CommitQueued = false;
    Measurer Measure;
    std::int32_t MaxCharWidth = 0;
    std::int32_t Widest = 0;
};

} // namespace orvane
