// The names and numbers by which automation tools and the end-to-end tests find the window and
// its controls. Keep them fixed.
#pragma once

#include "resources/ResourceIds.h"

namespace orvane::win32 {

// The main window's own window class.
inline constexpr wchar_t MainWindowClass[] = L"frmViewAPIs";

// The main window's controls: imgBanner, lstAPIs, cmdViewAPIs and cmdFind.
inline constexpr int BannerControlId = 100;
inline constexpr int ListControlId = 101;
inline constexpr int OpenControlId = 102;
inline constexpr int FindControlId = 103;

// The window's commands, as its keys send them in WM_COMMAND. The list's context menu's items
// carry their own numbers (commands/ListMenuItems.h: 200 to 204 and 209).
inline constexpr int FindNextCommandId = 205;
inline constexpr int FindPreviousCommandId = 206;
inline constexpr int AboutCommandId = 207;
inline constexpr int OpenFileCommandId = 208;
inline constexpr int FindCommandId = 210;

// The prompt's text and entry field; its buttons are IDOK and IDCANCEL.
inline constexpr int PromptTextControlId = ORVANE_PROMPT_TEXT;
inline constexpr int PromptEditControlId = ORVANE_PROMPT_EDIT;

} // namespace orvane::win32
