// The list box lstAPIs over a standard ListBox control, which keeps its own strings so that
// other programs and screen readers can read it. A listing's entries, which the commands keep
// in an EntryStore, reach the control in one batch, with its storage reserved, its redrawing off
// and nothing of it drawn until the batch is done.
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
    // Puts every entry of Entries into the emptied control, and sets the horizontal extent so
    // the widest entry can be scrolled fully into view. Entries must stay unchanged until the
    // next Clear. When the control cannot take them all, it is left empty and this raises.
    void Show(const EntryStore& Entries);

    // The entries the control holds.
    const EntryStore& Entries() const;
    std::int32_t Index();
    // Selects the entry and scrolls it into view; -1 clears the selection.
    void SetIndex(std::int32_t Index);

    HWND Handle() const { return Control; }

    // Sizes the entries to the control's current font and measures the widest again.
    void FontChanged();
    // Draws an entry for WM_DRAWITEM: the control is owner-drawn (and keeps its strings), so
    // that an entry is drawn with its unusual characters escaped while it reads as it is.
    void Draw(const DRAWITEMSTRUCT& Item) const;

private:
    void AddAll();
    void SetExtent();

    HWND Control;
    // What the control holds; nullptr when empty.
    const EntryStore* Shown = nullptr;
    // One entry with its NUL, as LB_ADDSTRING takes it.
    std::vector<wchar_t> Buffer;
};

} // namespace orvane::win32
