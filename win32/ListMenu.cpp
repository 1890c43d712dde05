#include "win32/ListMenu.h"

#include "win32/GdiHandles.h"
#include "win32/Win32Error.h"

#include <string>

namespace orvane::win32 {

int ShowListMenu(HWND Owner, POINT Place, bool EntrySelected) {
    const MenuHandle menu(CreatePopupMenu());
    if (!menu)
        RaiseLastError(u"Window", u"The list's menu could not be made");
    for (const ListMenuItem& item : ListMenuItems) {
        UINT flags = MF_SEPARATOR;
        std::wstring caption(item.Caption.begin(), item.Caption.end());
        if (!item.IsSeparator()) {
            flags = item.NeedsEntry && !EntrySelected ? MF_STRING | MF_GRAYED : MF_STRING;
            // The tab puts the window's key on the menu's right, as menus show their shortcuts.
            if (!item.Key.empty())
                caption += L'\t' + std::wstring(item.Key.begin(), item.Key.end());
        }
        if (!AppendMenuW(menu.get(), flags, static_cast<UINT_PTR>(item.CommandId),
                         item.IsSeparator() ? nullptr : caption.c_str()))
            RaiseLastError(u"Window", u"The list's menu could not be made");
    }
    // The chosen command comes back here rather than as a posted WM_COMMAND, so that it runs
    // before anything else the window is sent.
    const BOOL chosen =
        TrackPopupMenu(menu.get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                       Place.x, Place.y, 0, Owner, nullptr);
    return static_cast<int>(chosen);
}

std::optional<std::int32_t> EntryAt(HWND List, POINT Point, std::int32_t Count) {
    if (!InClientArea(List, Point) || !ScreenToClient(List, &Point))
        return std::nullopt;
    const LRESULT top = SendMessageW(List, LB_GETTOPINDEX, 0, 0);
    const LRESULT height = SendMessageW(List, LB_GETITEMHEIGHT, 0, 0);
    if (top == LB_ERR || height <= 0 || Point.y < 0)
        return std::nullopt;
    const std::int64_t index = static_cast<std::int64_t>(top) + Point.y / height;
    if (index >= Count)
        return std::nullopt;
    return static_cast<std::int32_t>(index);
}

bool InClientArea(HWND Control, POINT Point) {
    RECT client{};
    return ScreenToClient(Control, &Point) && GetClientRect(Control, &client) &&
           PtInRect(&client, Point);
}

POINT KeyboardMenuPlace(HWND List, std::int32_t Selected) {
    RECT client{};
    GetClientRect(List, &client);
    POINT place{client.left, client.top};
    RECT entry{};
    RECT shown{};
    if (Selected >= 0 &&
        SendMessageW(List, LB_GETITEMRECT, static_cast<WPARAM>(Selected),
                     reinterpret_cast<LPARAM>(&entry)) != LB_ERR &&
        IntersectRect(&shown, &entry, &client))
        // The entry stays in sight above the menu; an entry cut off by the list's bottom edge
        // gets the menu at that edge.
        place = POINT{shown.left, shown.bottom};
    ClientToScreen(List, &place);
    return place;
}

} // namespace orvane::win32
