// The names and numbers by which automation tools and the end-to-end tests find the export
// table window and its controls. Keep them fixed.
#pragma once

namespace orvane::win32 {

// The export table window's own window class.
inline constexpr wchar_t ExportTableWindowClass[] = L"frmExportTable";

// Its controls: the filter, the table, the details pane and the status line.
inline constexpr int TableFilterControlId = 300;
inline constexpr int TableListControlId = 301;
inline constexpr int TableDetailsControlId = 302;
inline constexpr int TableStatusControlId = 303;

// Its commands, as its keys and the table's context menu send them in WM_COMMAND.
inline constexpr int TableCopyCommandId = 310;
inline constexpr int TableCopyNamesCommandId = 311;
inline constexpr int TableSelectAllCommandId = 312;
inline constexpr int TableFindCommandId = 313;
inline constexpr int TableOpenCommandId = 314;
inline constexpr int TableCloseCommandId = 315;
inline constexpr int TableEscapeCommandId = 316;
inline constexpr int TableSystemFolderCommandId = 317;

} // namespace orvane::win32
