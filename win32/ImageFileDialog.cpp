#include "win32/ImageFileDialog.h"

#include "commands/DecimalText.h"
#include "commands/WindowLayout.h"
#include "common/RaisedError.h"
#include "win32/WideText.h"

#include <commdlg.h>

#include <cwchar>
#include <string>
#include <vector>

namespace orvane::win32 {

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

std::optional<Text> ChooseImageFile(HWND Owner, const Text& StartFolder) {
    // Long paths fit: the dialog writes at most this many characters.
    std::vector<wchar_t> path(32768, L'\0');
    const std::wstring filter = OpenDialogFilter();
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = Owner;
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
