#include "win32/Win32WindowServices.h"

#include "commands/AppTitle.h"
#include "win32/PromptDialog.h"
#include "win32/WideText.h"
#include "win32/Win32Error.h"
#include "win32/WindowText.h"

namespace orvane::win32 {

Text Win32WindowServices::InputBox(const Text& Prompt, const Text& Title, const Text& Default) {
    List.Commit();
    return ShowPrompt(Window, Prompt, Title, Default);
}

void Win32WindowServices::MsgBox(const Text& Prompt, std::int32_t Style,
                                 const std::optional<Text>& Title) {
    List.Commit();
    // The styles the commands use are MessageBoxW's own: 48 is MB_ICONWARNING with MB_OK, and
    // 65536 is MB_SETFOREGROUND.
    const Text& title = Title ? *Title : ApplicationTitle();
    if (MessageBoxW(Window, WideText(Prompt), WideText(title), static_cast<UINT>(Style)) == 0)
        RaiseLastError(u"Message box", u"The message box could not be shown");
}

void Win32WindowServices::SetCaption(const Text& Caption) {
    List.Commit();
    SetWindowTextOf(Window, Caption);
}

Text Win32WindowServices::AppTitle() {
    List.Commit();
    return ApplicationTitle();
}

} // namespace orvane::win32
