#include "window/ApiListBox.h"

#include "commands/DecimalText.h"
#include "commands/EntrySearch.h"
#include "common/RaisedError.h"

#include <QItemSelectionModel>

namespace orvane {
namespace {

void CheckIndex(std::int32_t index, std::int32_t count) {
    if (index < 0 || index >= count)
        throw RaisedError(381, u"List box",
                          u"The entry index " + DecimalText(index) + u" lies outside the list of " +
                              DecimalText(count) + u" entries.");
}

} // namespace

ApiListBox::ApiListBox(QWidget* parent) : QListView(parent) {
    setModel(&Entries);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows of one height let the view lay out 65,535 entries without measuring each one.
    setUniformItemSizes(true);
}

void ApiListBox::Clear() {
    Entries.Clear();
}

void ApiListBox::AddItem(std::u16string_view Item, std::u16string_view Suffix) {
    Entries.Append(Item, Suffix);
}

std::int32_t ApiListBox::Count() {
    Entries.Commit();
    return Entries.Entries().Count();
}

std::int32_t ApiListBox::Index() {
    Entries.Commit();
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

void ApiListBox::SetIndex(std::int32_t Index) {
    Entries.Commit();
    if (Index == -1) {
        // No entry selected and none current, so the keyboard does not pick up at the old row.
        selectionModel()->clearSelection();
        selectionModel()->clearCurrentIndex();
        return;
    }
    CheckIndex(Index, Entries.Entries().Count());
    const QModelIndex row = Entries.index(Index);
    selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
    scrollTo(row);
}

Text ApiListBox::ItemText(std::int32_t Index) {
    Entries.Commit();
    CheckIndex(Index, Entries.Entries().Count());
    return Text(Entries.Entries().At(Index));
}

std::int32_t ApiListBox::Find(std::u16string_view Needle, std::int32_t First, std::int32_t Last) {
    Entries.Commit();
    return FindEntry(Entries.Entries(), Needle, First, Last);
}

} // namespace orvane
