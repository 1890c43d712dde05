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
    // Shows a listing's entries; they must stay unchanged until the next Clear.
    void Show(const EntryStore& Entries);
    const EntryStore& Entries() const { return Rows.Entries(); }
    std::int32_t Index();
    void SetIndex(std::int32_t Index);

    ApiListModel& Model() { return Rows; }

private:
    void changeEvent(QEvent* event) override;
    // Measures with the view's font, which the style sheet or the platform may change.
    void MeasureWithFont();

    ApiListModel Rows;
};

} // namespace orvane
