// The names and numbers by which automation tools and the end-to-end tests find the window and
// its controls. Keep them fixed.
#pragma once

namespace orvane::win32 {

// The main window's own window class.
inline constexpr wchar_t MainWindowClass[] = L"frmViewAPIs";

// The main window's controls: imgBanner, lstAPIs, cmdViewAPIs and cmdFind.
inline constexpr int BannerControlId = 100;
inline constexpr int ListControlId = 101;
inline constexpr int OpenControlId = 102;
inline constexpr int FindControlId = 103;

// The prompt's text and entry field; its buttons are IDOK and IDCANCEL.
inline constexpr int PromptTextControlId = 1001;
inline constexpr int PromptEditControlId = 1002;

} // namespace orvane::win32
