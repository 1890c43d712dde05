#include "tests/win32/ModalDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::testing {
namespace {

// The driver whose timer runs on this thread; thread timers carry no pointer of their own.
thread_local ModalDriver* Active = nullptr;

constexpr ULONGLONG GiveUpAfterMs = 10'000;

struct Search {
    HWND Owner;
    std::vector<HWND> Found;
};

BOOL CALLBACK CollectDialog(HWND Window, LPARAM Into) {
    auto& search = *reinterpret_cast<Search*>(Into);
    if (IsWindowVisible(Window) && GetWindow(Window, GW_OWNER) == search.Owner &&
        ClassOf(Window) == L"#32770")
        search.Found.push_back(Window);
    return TRUE;
}

} // namespace

ModalDriver::ModalDriver(HWND Owner, std::deque<Step> Steps)
    : Owner(Owner), Steps(std::move(Steps)), Started(GetTickCount64()) {
    Active = this;
    Timer = SetTimer(nullptr, 0, 10, OnTimer);
}

ModalDriver::~ModalDriver() {
    KillTimer(nullptr, Timer);
    Active = nullptr;
    EXPECT_TRUE(Steps.empty()) << Steps.size() << " dialogs never opened";
}

void CALLBACK ModalDriver::OnTimer(HWND, UINT, UINT_PTR, DWORD) noexcept {
    if (Active != nullptr && !Active->Running) {
        Active->Running = true;
        Active->Tick();
        Active->Running = false;
    }
}

void ModalDriver::Tick() {
    Search search{Owner, {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectDialog, reinterpret_cast<LPARAM>(&search));
    for (const HWND dialog : search.Found) {
        if (Handled.insert(dialog).second) {
            if (!Steps.empty()) {
                Step step = std::move(Steps.front());
                Steps.pop_front();
                step(dialog);
                continue;
            }
            ADD_FAILURE() << "an unexpected dialog: " << ::testing::PrintToString(TextOf(dialog));
        } else if (GetTickCount64() - Started > GiveUpAfterMs && GaveUp.insert(dialog).second) {
            ADD_FAILURE() << "a dialog that its step left open: "
                          << ::testing::PrintToString(TextOf(dialog));
        } else {
            continue;
        }
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }
}

void PressKey(HWND Dialog, WPARAM Key) {
    const HWND focus = GetFocus();
    PostMessageW(focus != nullptr && IsChild(Dialog, focus) ? focus : Dialog, WM_KEYDOWN, Key, 1);
}

std::wstring TextOf(HWND Window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(Window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring ClassOf(HWND Window) {
    wchar_t name[256] = {};
    GetClassNameW(Window, name, 256);
    return name;
}

bool ShowsText(HWND Dialog, const std::wstring& Text) {
    for (HWND child = GetWindow(Dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        if (_wcsicmp(ClassOf(child).c_str(), L"Static") == 0 && TextOf(child) == Text)
            return true;
    return false;
}

std::wstring StaticTexts(HWND Dialog) {
    std::wstring texts;
    for (HWND child = GetWindow(Dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        // A box's texts: its Static ones and a read-only Edit's (the details box's).
        const bool readOnlyEdit = _wcsicmp(ClassOf(child).c_str(), L"Edit") == 0 &&
                                  (GetWindowLongPtrW(child, GWL_STYLE) & ES_READONLY) != 0;
        if (_wcsicmp(ClassOf(child).c_str(), L"Static") != 0 && !readOnlyEdit)
            continue;
        const std::wstring text = TextOf(child);
        if (text.empty())
            continue;
        if (!texts.empty())
            texts += L'\n';
        texts += text;
    }
    return texts;
}

} // namespace orvane::testing
