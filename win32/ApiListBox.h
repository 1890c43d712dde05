// The list box lstAPIs over a standard ListBox control, which keeps its own strings so that
// other programs and screen readers can read it. The entries are also kept in an EntryStore,
// which the shared search and the width measure read. Appended entries wait in the store and
// reach the control in one batch, with its storage reserved, its redrawing off and nothing of it
// drawn until the batch is done, before anything else reads or changes the list.
#pragma once

#include "commands/EntryStore.h"

#include <windows.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace orvane::win32 {

class ApiListBox {
public:
    // Control must outlive this.
    explicit ApiListBox(HWND Control) : Control(Control) {}
    ApiListBox(const ApiListBox&) = delete;
    ApiListBox& operator=(const ApiListBox&) = delete;

    void Clear();
    // Appends to the store only; Commit hands the entry to the control.
    void AddItem(std::u16string_view Item, std::u16string_view Suffix);
    // Puts the waiting entries into the control, and sets the horizontal extent so the widest
    // entry can be scrolled fully into view.
    void Commit();

    // The entries, every waiting one handed to the control first.
    const EntryStore& CommittedEntries();
    std::int32_t Index();
    // Selects the entry and scrolls it into view; -1 clears the selection.
    void SetIndex(std::int32_t Index);

    // Measures the widest entry again, in the control's current font.
    void FontChanged();

private:
    void AddPending();
    void SetExtent();

    HWND Control;
    EntryStore Store;
    // How many of the store's entries the control holds.
    std::int32_t Committed = 0;
    // One entry with its NUL, as LB_ADDSTRING takes it.
    std::vector<wchar_t> Buffer;
};

} // namespace orvane::win32
