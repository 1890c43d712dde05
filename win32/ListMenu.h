// The list's context menu: the selected entry's details, the file's summary and the copies. It
// opens where the pointer is, or at the selected entry when the keyboard asks for it.
#pragma once

#include "commands/ListMenuItems.h"

#include <windows.h>

#include <cstdint>
#include <optional>

namespace orvane::win32 {

// Shows the menu at Place (screen coordinates), owned by Owner, until the user chooses an item
// or leaves it: the chosen command's ID, 0 for none. The items that need an entry are greyed
// when no entry is selected.
int ShowListMenu(HWND Owner, POINT Place, bool EntrySelected);

// The entry of List under Point (screen coordinates), if Point lies on one. Entries have one
// height, so the index follows from the top entry: LB_ITEMFROMPOINT gives only 16 bits of it.
std::optional<std::int32_t> EntryAt(HWND List, POINT Point, std::int32_t Count);

// Whether Point (screen coordinates) lies in the client area of Control, not on its scroll
// bars or border.
bool InClientArea(HWND Control, POINT Point);

// Where the menu opens when the keyboard asks for it (screen coordinates): below the left end
// of the Selected entry where it shows, else at the list's top left corner.
POINT KeyboardMenuPlace(HWND List, std::int32_t Selected);

} // namespace orvane::win32
