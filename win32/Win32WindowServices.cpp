#include "win32/Win32WindowServices.h"

#include "commands/AppTitle.h"
#include "win32/Clipboard.h"
#include "win32/ImageFileDialog.h"
#include "win32/PromptDialog.h"
#include "win32/WideText.h"
#include "win32/Win32Error.h"
#include "win32/WindowText.h"

namespace orvane::win32 {

Text Win32WindowServices::InputBox(const Text& Prompt, const Text& Title, const Text& Default) {
    return ShowPrompt(Window, Prompt, Title, Default);
}

void Win32WindowServices::MsgBox(const Text& Prompt, std::int32_t Style,
                                 const std::optional<Text>& Title) {
    // The styles the commands use are MessageBoxW's own: 48 is MB_ICONWARNING with MB_OK, and
    // 65536 is MB_SETFOREGROUND.
    const Text& title = Title ? *Title : ApplicationTitle();
    if (MessageBoxW(Window, WideText(Prompt), WideText(title), static_cast<UINT>(Style)) == 0)
        RaiseLastError(u"Message box", u"The message box could not be shown");
}

void Win32WindowServices::SetListIndex(std::int32_t Index) {
    List.SetIndex(Index);
    // The entry's start in view: after a scroll to the right a match would be an empty bar.
    if (Index >= 0)
        SendMessageW(List.Handle(), WM_HSCROLL, MAKEWPARAM(SB_LEFT, 0), 0);
}

void Win32WindowServices::FocusList() {
    SetFocus(List.Handle());
}

void Win32WindowServices::SetCaption(const Text& Caption) {
    SetWindowTextOf(Window, Caption);
}

void Win32WindowServices::SetClipboardText(std::string Utf8Text) {
    PutTextOnClipboard(Window, Utf8Text);
}

std::optional<Text> Win32WindowServices::ChooseFile(const Text& StartFolder) {
    return ChooseImageFile(Window, StartFolder);
}

} // namespace orvane::win32
