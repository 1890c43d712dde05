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

// The window's commands, as its keys and the list's context menu send them in WM_COMMAND. The
// menu's items (commands/ListMenuItems.h) are numbered in its order from DetailsCommandId.
inline constexpr int DetailsCommandId = 200;
inline constexpr int FileSummaryCommandId = 201;
inline constexpr int CopyCommandId = 202;
inline constexpr int CopyAllNamesCommandId = 203;
inline constexpr int CopyTableCommandId = 204;
inline constexpr int FindNextCommandId = 205;
inline constexpr int FindPreviousCommandId = 206;
inline constexpr int AboutCommandId = 207;
inline constexpr int OpenFileCommandId = 208;

// The prompt's text and entry field; its buttons are IDOK and IDCANCEL.
inline constexpr int PromptTextControlId = 1001;
inline constexpr int PromptEditControlId = 1002;

} // namespace orvane::win32
