#include "window/ApiListBox.h"

#include "commands/DisplayedEntry.h"
#include "window/QtText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QStyle>
#include <QStyledItemDelegate>

namespace orvane {
namespace {

// With uniform item sizes the view sizes every row, and its scrollable width, after the first
// row alone. This delegate widens that size to the widest entry the model has measured.
class WidestRowDelegate : public QStyledItemDelegate {
public:
    WidestRowDelegate(const ApiListModel& Entries, QObject* parent)
        : QStyledItemDelegate(parent), Entries(Entries) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The text's margins, as the style draws them on either side of an item's text.
        const QWidget* view = option.widget;
        const QStyle* style = view != nullptr ? view->style() : nullptr;
        const int margin = style != nullptr
                               ? style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1
                               : 3;
        size.setWidth(std::max(size.width(), Entries.WidestWidth() + 2 * margin));
        return size;
    }

private:
    const ApiListModel& Entries;
};

} // namespace

ApiListBox::ApiListBox(QWidget* parent) : QListView(parent) {
    setModel(&Rows);
    setItemDelegate(new WidestRowDelegate(Rows, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideNone);
    // Rows of one height let the view lay out 65,535 entries without measuring each one.
    setUniformItemSizes(true);
    MeasureWithFont();
}

void ApiListBox::MeasureWithFont() {
    const QFontMetrics metrics(font());
    Rows.SetMeasure(
        [metrics](std::u16string_view entry) {
            return static_cast<std::int32_t>(
                metrics.horizontalAdvance(ToQString(DisplayedEntry(entry))));
        },
        metrics.maxWidth());
}

void ApiListBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        // The entries shown are measured again, and the rows laid out to the new widest.
        MeasureWithFont();
        scheduleDelayedItemsLayout();
    }
    QListView::changeEvent(event);
}

void ApiListBox::Clear() {
    Rows.Clear();
}

void ApiListBox::Show(const EntryStore& Entries) {
    Rows.Show(Entries);
}

std::int32_t ApiListBox::Index() {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

void ApiListBox::SetIndex(std::int32_t Index) {
    if (Index == -1) {
        // No entry selected and none current, so the keyboard does not pick up at the old row.
        selectionModel()->clearSelection();
        selectionModel()->clearCurrentIndex();
        return;
    }
    CheckEntryIndex(Index, Rows.Entries().Count());
    const QModelIndex row = Rows.index(Index);
    selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
    scrollTo(row);
}

} // namespace orvane
