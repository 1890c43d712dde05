#include "window/ApiListBox.h"

#include "commands/DisplayedEntry.h"
#include "window/QtText.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPainter>
#include <QPen>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <array>
#include <memory>

namespace orvane {
namespace {

void DrawFocusMark(QPainter& painter, const QRect& area, const QPalette& palette) {
    painter.save();
    QPen pen(palette.color(QPalette::Active, QPalette::Text));
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.restore();
}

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

    // The current row gets a dotted mark while the list has the focus, whatever the style
    // (Fusion draws one only after a focus change by the keyboard).
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if ((option.state & QStyle::State_HasFocus) != 0)
            DrawFocusMark(*painter, option.rect, option.palette);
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
    // Each character's advance as drawn (an escaped one's is its escape's), a table for ASCII
    // and Latin-1 and asked for the rest, gives every entry's width but for kerning: enough to
    // pick the entries to measure. In 1/64 pixels, so that the sum over 65,535 names runs on
    // integers.
    const QFontMetricsF advances(font());
    const auto drawnAdvance = [advances](char16_t c) {
        const std::u16string_view one(&c, 1);
        return static_cast<std::int32_t>(
            advances.horizontalAdvance(ToQString(DisplayedEntry(one))) *
            EntryAdvances::UnitsPerPixel);
    };
    auto latin1 = std::make_shared<std::array<std::int32_t, 256>>();
    for (std::size_t c = 0; c < latin1->size(); ++c)
        (*latin1)[c] = drawnAdvance(static_cast<char16_t>(c));
    EntryAdvances estimate;
    std::copy_n(latin1->begin(), estimate.Ascii.size(), estimate.Ascii.begin());
    estimate.BeyondAscii = [latin1, drawnAdvance](std::u16string_view entry) {
        std::int64_t width = 0;
        for (const char16_t c : entry)
            width += c < latin1->size() ? (*latin1)[c] : drawnAdvance(c);
        return width;
    };
    Rows.SetMeasure(
        [metrics](std::u16string_view entry) {
            return static_cast<std::int32_t>(
                metrics.horizontalAdvance(ToQString(DisplayedEntry(entry))));
        },
        std::move(estimate));
}

void ApiListBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        // The entries shown are measured again, and the rows laid out to the new widest.
        MeasureWithFont();
        scheduleDelayedItemsLayout();
    }
    QListView::changeEvent(event);
}

QPoint ApiListBox::KeyboardMenuPlace() const {
    const QRect shown = visualRect(currentIndex()).intersected(viewport()->rect());
    // The row stays in sight above the menu.
    return shown.isEmpty() ? viewport()->rect().topLeft() : shown.bottomLeft();
}

bool ApiListBox::event(QEvent* event) {
    // The view opens the keyboard's menu at the centre of the current row, which is as wide as
    // the widest entry and so can lie far outside the window.
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard &&
        contextMenuPolicy() == Qt::ActionsContextMenu && !actions().isEmpty()) {
        QMenu::exec(actions(), viewport()->mapToGlobal(KeyboardMenuPlace()), nullptr, this);
        event->accept();
        return true;
    }
    return QListView::event(event);
}

void ApiListBox::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    // With the focus and no current row, the whole list is marked instead.
    if (hasFocus() && !currentIndex().isValid()) {
        QPainter painter(viewport());
        DrawFocusMark(painter, viewport()->rect(), palette());
    }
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
