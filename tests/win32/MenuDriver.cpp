#include "tests/win32/MenuDriver.h"

#include "tests/win32/ModalDriver.h"

#include <gtest/gtest.h>

#include <ostream>

namespace orvane::testing {
namespace {

thread_local MenuDriver* Active = nullptr;

BOOL CALLBACK CollectMenu(HWND Window, LPARAM Into) {
    if (IsWindowVisible(Window) && ClassOf(Window) == L"#32768")
        reinterpret_cast<std::vector<HWND>*>(Into)->push_back(Window);
    return TRUE;
}

} // namespace

void PrintTo(const ShownItem& item, std::ostream* out) {
    *out << (item.Separator ? "separator" : ::testing::PrintToString(item.Text))
         << (item.Greyed ? " (greyed)" : "") << " #" << item.Id;
}

MenuDriver::MenuDriver(std::deque<Step> Steps) : Steps(std::move(Steps)) {
    Active = this;
    Timer = SetTimer(nullptr, 0, 10, OnTimer);
}

MenuDriver::~MenuDriver() {
    KillTimer(nullptr, Timer);
    Active = nullptr;
    EXPECT_TRUE(Steps.empty()) << Steps.size() << " menus never opened";
}

void CALLBACK MenuDriver::OnTimer(HWND, UINT, UINT_PTR, DWORD) noexcept {
    if (Active != nullptr && !Active->Running) {
        Active->Running = true;
        Active->Tick();
        Active->Running = false;
    }
}

void MenuDriver::Tick() {
    std::vector<HWND> found;
    EnumThreadWindows(GetCurrentThreadId(), CollectMenu, reinterpret_cast<LPARAM>(&found));
    for (const HWND window : found) {
        if (!Handled.insert(window).second)
            continue;
        const auto menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
        if (Steps.empty() || menu == nullptr) {
            ADD_FAILURE() << "an unexpected menu";
            CloseMenu(window);
            continue;
        }
        Step step = std::move(Steps.front());
        Steps.pop_front();
        step(window, menu);
    }
}

std::vector<ShownItem> ItemsOf(HMENU Menu) {
    std::vector<ShownItem> items;
    const int count = GetMenuItemCount(Menu);
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = ARRAYSIZE(text);
        GetMenuItemInfoW(Menu, static_cast<UINT>(i), TRUE, &info);
        const bool separator = (info.fType & MFT_SEPARATOR) != 0;
        items.push_back(ShownItem{separator ? L"" : text, separator,
                                  !separator && (info.fState & MFS_GRAYED) != 0,
                                  separator ? 0 : info.wID});
    }
    return items;
}

void ChooseItem(HWND MenuWindow, HMENU Menu, UINT Id) {
    // The first Down selects the first item; separators are passed over.
    int downs = 0;
    for (const ShownItem& item : ItemsOf(Menu)) {
        if (item.Separator)
            continue;
        ++downs;
        if (item.Id == Id)
            break;
    }
    for (int i = 0; i < downs; ++i)
        PostMessageW(MenuWindow, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageW(MenuWindow, WM_KEYDOWN, VK_RETURN, 1);
}

void CloseMenu(HWND MenuWindow) {
    PostMessageW(MenuWindow, WM_KEYDOWN, VK_ESCAPE, 1);
}

} // namespace orvane::testing
