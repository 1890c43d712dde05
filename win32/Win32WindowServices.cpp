#include "win32/Win32WindowServices.h"

#include "commands/AppTitle.h"
#include "commands/DecimalText.h"
#include "commands/WindowLayout.h"
#include "common/RaisedError.h"
#include "win32/PromptDialog.h"
#include "win32/WideText.h"
#include "win32/Win32Error.h"
#include "win32/WindowText.h"

#include <commdlg.h>

#include <climits>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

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

namespace {

// A block of global memory, freed when this goes unless released to the clipboard.
struct GlobalBlockDeleter {
    void operator()(HGLOBAL Block) const noexcept { GlobalFree(Block); }
};
using GlobalBlock = std::unique_ptr<void, GlobalBlockDeleter>;

// The clipboard, open for this window until this goes.
class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND Owner) {
        if (!OpenClipboard(Owner))
            RaiseLastError(u"Clipboard", u"The clipboard could not be opened");
    }
    ~OpenedClipboard() { CloseClipboard(); }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
};

} // namespace

void Win32WindowServices::SetClipboardText(std::string Utf8Text) {
    // The clipboard takes the text as a block of global memory, UTF-16 and NUL-terminated, and
    // owns it once SetClipboardData succeeds; the text is converted straight into the block.
    // Each failure is raised with its own error before the clipboard is closed and the block
    // freed, which may set another.
    if (Utf8Text.size() > std::size_t(INT_MAX)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        RaiseLastError(u"Clipboard", u"The text could not be copied");
    }
    const int length = int(Utf8Text.size());
    const int units =
        length == 0 ? 0 : MultiByteToWideChar(CP_UTF8, 0, Utf8Text.data(), length, nullptr, 0);
    if (length != 0 && units == 0)
        RaiseLastError(u"Clipboard", u"The text could not be copied");
    GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE, (std::size_t(units) + 1) * sizeof(wchar_t)));
    if (!block)
        RaiseLastError(u"Clipboard", u"The text could not be copied");
    auto* chars = static_cast<wchar_t*>(GlobalLock(block.get()));
    if (chars == nullptr)
        RaiseLastError(u"Clipboard", u"The text could not be copied");
    if (units != 0)
        MultiByteToWideChar(CP_UTF8, 0, Utf8Text.data(), length, chars, units);
    chars[units] = L'\0';
    GlobalUnlock(block.get());
    const OpenedClipboard clipboard(Window);
    if (!EmptyClipboard() || SetClipboardData(CF_UNICODETEXT, block.get()) == nullptr)
        RaiseLastError(u"Clipboard", u"The text could not be put on the clipboard");
    block.release();
}

namespace {

// Pairs of a filter's name and its patterns, each ending in a NUL, and a NUL after the last:
// "Images\0*.dll;*.exe;...\0All files\0*.*\0\0". Windows tells names apart by no case.
std::wstring OpenDialogFilter() {
    const auto wide = [](std::u16string_view text) {
        return std::wstring(text.begin(), text.end());
    };
    std::wstring filter = wide(ImageFilterName);
    filter += L'\0';
    for (const ImageExtension& extension : ImageExtensions) {
        if (&extension != ImageExtensions)
            filter += L';';
        filter += L"*." + wide(extension.Name);
    }
    filter += L'\0';
    filter += wide(AllFilesFilterName);
    filter += L'\0';
    filter += L"*.*";
    filter += L'\0'; // the std::wstring's own NUL ends the list
    return filter;
}

} // namespace

std::optional<Text> Win32WindowServices::ChooseFile(const Text& StartFolder) {
    // Long paths fit: the dialog writes at most this many characters.
    std::vector<wchar_t> path(32768, L'\0');
    const std::wstring filter = OpenDialogFilter();
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = Window;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrInitialDir = StartFolder.empty() ? nullptr : WideText(StartFolder);
    dialog.lpstrTitle = WideText(OpenDialogTitle);
    dialog.Flags =
        OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&dialog)) {
        // No extended error: the user cancelled.
        if (const DWORD error = CommDlgExtendedError(); error != 0)
            throw RaisedError(static_cast<std::int32_t>(error), u"File dialog",
                              u"The file dialog could not be shown (error " +
                                  DecimalText(static_cast<std::int64_t>(error)) + u").");
        return std::nullopt;
    }
    return FromWide(path.data(), std::wcslen(path.data()));
}

} // namespace orvane::win32
