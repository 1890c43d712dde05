// The list's context menu, the same in every window: the selected entry, the listed file and the
// copies, in the order shown. Each toolkit gives the items their shortcuts and command numbers.
#pragma once

#include "commands/ViewAPIsCommands.h"

#include <string_view>

namespace orvane {

struct ListMenuItem {
    std::u16string_view Caption;         // empty for a separator
    bool NeedsEntry;                     // acts on the selected entry, so does nothing without one
    void (ViewAPIsCommands::*Handler)(); // nullptr for a separator

    constexpr bool IsSeparator() const { return Handler == nullptr; }
};

inline constexpr ListMenuItem ListMenuItems[] = {
    {u"Details...", true, &ViewAPIsCommands::ShowDetails},
    {u"About This File...", false, &ViewAPIsCommands::ShowFileSummary},
    {{}, false, nullptr},
    {u"Copy", true, &ViewAPIsCommands::CopySelectedName},
    {u"Copy All Names", false, &ViewAPIsCommands::CopyAllNames},
    {u"Copy Table", false, &ViewAPIsCommands::CopyTable},
};

} // namespace orvane
