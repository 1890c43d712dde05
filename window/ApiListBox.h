// The list box lstAPIs: a list view over ApiListModel with one selected entry, not sorted.
// Every entry is shown whole: nothing is elided, and the horizontal scroll bar reaches the end
// of the widest entry.
#pragma once

#include "window/ApiListModel.h"

#include <QListView>

#include <cstdint>
#include <string_view>

namespace orvane {

class ApiListBox : public QListView {
    Q_OBJECT

public:
    explicit ApiListBox(QWidget* parent = nullptr);

    void Clear();
    void AddItem(std::u16string_view Item, std::u16string_view Suffix = {});
    // The entries, every pending row handed to the view first.
    const EntryStore& CommittedEntries();
    std::int32_t Index();
    void SetIndex(std::int32_t Index);

    ApiListModel& Model() { return Entries; }

private:
    void changeEvent(QEvent* event) override;
    // Measures with the view's font, which the style sheet or the platform may change.
    void MeasureWithFont();

    ApiListModel Entries;
};

} // namespace orvane
