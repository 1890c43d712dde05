// The list's context menu, the same in every window: the selected entry, the listed file and the
// copies, in the order shown, each with the command number that the Win32 window's menu and keys
// send it as and the window's key for it.
#pragma once

#include "commands/ViewAPIsCommands.h"

#include <cstdint>
#include <string_view>

namespace orvane {

// The items' command numbers, as WM_COMMAND carries them. Fixed: automation tools send them.
inline constexpr std::int32_t DetailsCommandId = 200;
inline constexpr std::int32_t FileSummaryCommandId = 201;
inline constexpr std::int32_t ExportTableCommandId = 209;
inline constexpr std::int32_t CopyCommandId = 202;
inline constexpr std::int32_t CopyAllNamesCommandId = 203;
inline constexpr std::int32_t CopyTableCommandId = 204;

struct ListMenuItem {
    std::u16string_view Caption;         // empty for a separator
    std::int32_t CommandId;              // 0 for a separator
    std::u16string_view Key;             // the window's key for it, as menus show it, or empty
    bool NeedsEntry;                     // acts on the selected entry, so does nothing without one
    void (ViewAPIsCommands::*Handler)(); // nullptr for a separator

    constexpr bool IsSeparator() const { return Handler == nullptr; }
};

inline constexpr ListMenuItem ListMenuItems[] = {
    {u"Details...", DetailsCommandId, {}, true, &ViewAPIsCommands::ShowDetails},
    {u"About This File...", FileSummaryCommandId, {}, false, &ViewAPIsCommands::ShowFileSummary},
    {u"Export Table...", ExportTableCommandId, u"Ctrl+T", false,
     &ViewAPIsCommands::OpenExportTable},
    {{}, 0, {}, false, nullptr},
    {u"Copy", CopyCommandId, u"Ctrl+C", true, &ViewAPIsCommands::CopySelectedName},
    {u"Copy All Names", CopyAllNamesCommandId, {}, false, &ViewAPIsCommands::CopyAllNames},
    {u"Copy Table", CopyTableCommandId, {}, false, &ViewAPIsCommands::CopyTable},
};

// The item that CommandId chooses, or nullptr for another command.
constexpr const ListMenuItem* ListMenuItemOf(std::int32_t CommandId) {
    for (const ListMenuItem& item : ListMenuItems)
        if (!item.IsSeparator() && item.CommandId == CommandId)
            return &item;
    return nullptr;
}

} // namespace orvane
