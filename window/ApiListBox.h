// The list box lstAPIs: a list view over ApiListModel with one selected entry, not sorted.
// Every entry is shown whole: nothing is elided, and the horizontal scroll bar reaches the end
// of the widest entry.
#pragma once

#include "common/Text.h"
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
    std::int32_t Count();
    std::int32_t Index();
    void SetIndex(std::int32_t Index);
    Text ItemText(std::int32_t Index);
    std::int32_t Find(std::u16string_view Needle, std::int32_t First, std::int32_t Last);

    ApiListModel& Model() { return Entries; }

private:
    void changeEvent(QEvent* event) override;
    // Measures with the view's font, which the style sheet or the platform may change.
    void MeasureWithFont();

    ApiListModel Entries;
};

} // namespace orvane
