// Drives the real modal dialogs of this thread: each step runs on the next #32770 dialog that
// opens over Owner, from a thread timer, since the dialog's own message loop holds the test's
// call until the dialog closes. A dialog that no step expects is cancelled, so that nothing
// waits for input.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <set>
#include <string>

namespace orvane::testing {

class ModalDriver {
public:
    using Step = std::function<void(HWND Dialog)>;

    ModalDriver(HWND Owner, std::deque<Step> Steps);
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) noexcept;
    void Tick();

    HWND Owner;
    std::deque<Step> Steps;
    std::set<HWND> Handled;
    std::set<HWND> GaveUp;
    ULONGLONG Started;
    UINT_PTR Timer;
    bool Running = false;
};

// Presses a key in the dialog as the keyboard would: through the dialog's message loop.
void PressKey(HWND Dialog, WPARAM Key);
// The text of a window, as the standard controls give it.
std::wstring TextOf(HWND Window);
std::wstring ClassOf(HWND Window);
// Whether a static control in Dialog shows exactly Text.
bool ShowsText(HWND Dialog, const std::wstring& Text);
// The texts of Dialog's static controls that show any, joined by line feeds: a message box's
// message.
std::wstring StaticTexts(HWND Dialog);

} // namespace orvane::testing
