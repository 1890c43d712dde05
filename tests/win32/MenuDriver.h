// Drives the real popup menus of this thread, as ModalDriver drives its dialogs: each step runs
// on the next menu that opens, from a thread timer, since the menu's own loop holds the test's
// call until the menu closes. A menu that no step expects is closed, and fails the test.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace orvane::testing {

// One item of a menu as it shows: its text ("" for a separator) and its state.
struct ShownItem {
    std::wstring Text;
    bool Separator = false;
    bool Greyed = false;
    UINT Id = 0;
    bool operator==(const ShownItem&) const = default;
};

void PrintTo(const ShownItem& item, std::ostream* out);

class MenuDriver {
public:
    // MenuWindow is the menu's own window (class #32768); Menu its items.
    using Step = std::function<void(HWND MenuWindow, HMENU Menu)>;

    explicit MenuDriver(std::deque<Step> Steps);
    ~MenuDriver();
    MenuDriver(const MenuDriver&) = delete;
    MenuDriver& operator=(const MenuDriver&) = delete;

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) noexcept;
    void Tick();

    std::deque<Step> Steps;
    std::set<HWND> Handled;
    UINT_PTR Timer;
    bool Running = false;
};

std::vector<ShownItem> ItemsOf(HMENU Menu);
// Chooses the item with Id as the keyboard would: the arrow keys down to it, then Enter.
void ChooseItem(HWND MenuWindow, HMENU Menu, UINT Id);
// Leaves the menu without choosing.
void CloseMenu(HWND MenuWindow);

} // namespace orvane::testing
