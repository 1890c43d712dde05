#include "win32/frmExportTable.h"

#include "resources/ResourceIds.h"
#include "win32/Dpi.h"
#include "win32/DroppedFiles.h"
#include "win32/ErrorBox.h"
#include "win32/ExportTableIds.h"
#include "win32/UnescapingEdit.h"
#include "win32/WideText.h"
#include "win32/Win32Error.h"
#include "win32/WindowClass.h"
#include "win32/WindowResources.h"
#include "win32/WindowText.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cwchar>

namespace orvane::win32 {
namespace {

// Resizable and maximisable, with a caption and a close button.
constexpr DWORD WindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD WindowExStyle = WS_EX_ACCEPTFILES;

// Sizes at 96 DPI, in pixels.
constexpr SIZE InitialClientSize{780, 540};
constexpr SIZE MinimumClientSize{360, 240};
constexpr int Margin = 7;
constexpr int DetailsLines = 5;
// The columns' widths at first, in TableColumn order.
constexpr std::array<int, TableColumnCount> ColumnWidths{70, 55, 280, 95, 170, 300, 280};

constexpr UINT_PTR ListSubclassId = 1;

AcceleratorHandle MakeWindowKeys() {
    ACCEL keys[] = {
        {FVIRTKEY | FCONTROL, 'C', TableCopyCommandId},      // Ctrl+C
        {FVIRTKEY | FCONTROL, 'A', TableSelectAllCommandId}, // Ctrl+A
        {FVIRTKEY | FCONTROL, 'F', TableFindCommandId},      // Ctrl+F
        {FVIRTKEY | FCONTROL, 'O', TableOpenCommandId},      // Ctrl+O
        {FVIRTKEY | FCONTROL, 'W', TableCloseCommandId},     // Ctrl+W
        {FVIRTKEY, VK_ESCAPE, TableEscapeCommandId},         // Esc
    };
    AcceleratorHandle table(CreateAcceleratorTableW(keys, ARRAYSIZE(keys)));
    if (!table)
        RaiseLastError(u"Window", u"The export table window's keys could not be set up");
    return table;
}

// The ListView, its header, the status bar and the tooltips; without version 6 of the common
// controls (no manifest) the classic ones serve as well.
void LoadCommonControls() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES;
    InitCommonControlsEx(&controls);
}

// The height of one line of text in Font.
int LineHeight(HWND Control, HFONT Font) {
    const WindowDC dc(Control);
    const SelectedObject selected(dc.Get(), Font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.Get(), &metrics);
    return metrics.tmHeight;
}

bool IsEditControl(HWND Control) {
    wchar_t name[16] = {};
    return Control != nullptr && GetClassNameW(Control, name, ARRAYSIZE(name)) > 0 &&
           _wcsicmp(name, L"Edit") == 0;
}

} // namespace

frmExportTable::frmExportTable(HINSTANCE Instance, HWND Opener)
    : Instance(Instance), Opener(Opener) {
    LoadCommonControls();
    RegisterProgramWindowClass(Instance, Procedure, ExportTableWindowClass,
                               u"The export table window's class could not be registered");
    const HWND created = CreateWindowExW(WindowExStyle, ExportTableWindowClass, L"", WindowStyle,
                                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                         nullptr, nullptr, Instance, this);
    if (created == nullptr) {
        if (CreateError)
            std::rethrow_exception(CreateError);
        RaiseLastError(u"Window", u"The export table window could not be created");
    }
    // The first size at the window's DPI, within the screen's work area.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(Window, MONITOR_DEFAULTTONEAREST), &monitor);
    SIZE size = WindowSizeForClient(
        SIZE{ScaleForDpi(InitialClientSize.cx, Dpi), ScaleForDpi(InitialClientSize.cy, Dpi)},
        WindowStyle, WindowExStyle, Dpi);
    size.cx = std::min(size.cx, monitor.rcWork.right - monitor.rcWork.left);
    size.cy = std::min(size.cy, monitor.rcWork.bottom - monitor.rcWork.top);
    SetWindowPos(Window, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

frmExportTable::~frmExportTable() {
    if (Window != nullptr)
        DestroyWindow(Window);
}

void frmExportTable::Show() {
    ShowWindow(Window, SW_SHOWNORMAL);
    UpdateWindow(Window);
    SetForegroundWindow(Window);
    SetFocus(tblExports);
}

bool frmExportTable::HandleKeys(MSG& Message) {
    if (Window == nullptr || (Message.hwnd != Window && !IsChild(Window, Message.hwnd)))
        return false;
    const bool key = Message.message >= WM_KEYFIRST && Message.message <= WM_KEYLAST;
    if (key && TranslateAcceleratorW(Window, Keys.get(), &Message))
        return true;
    return IsDialogMessageW(Window, &Message) != FALSE;
}

LRESULT CALLBACK frmExportTable::Procedure(HWND Window, UINT Message, WPARAM W, LPARAM L) noexcept {
    return RouteToOwner(Window, Message, W, L, &frmExportTable::Window, &frmExportTable::OnMessage);
}

LRESULT CALLBACK frmExportTable::ListProcedure(HWND List, UINT Message, WPARAM W, LPARAM L,
                                               UINT_PTR, DWORD_PTR Self) noexcept {
    auto* self = reinterpret_cast<frmExportTable*>(Self);
    try {
        if (self->CellTip) {
            const POINT point{GET_X_LPARAM(L), GET_Y_LPARAM(L)};
            switch (Message) {
            case WM_MOUSEMOVE:
                self->CellTip->MouseMoved(point);
                break;
            case WM_MOUSEHOVER:
                self->CellTip->MouseRested(point);
                break;
            case WM_MOUSELEAVE:
                self->CellTip->MouseLeft();
                break;
            case WM_MOUSEWHEEL:
            case WM_VSCROLL:
            case WM_HSCROLL:
            case WM_KEYDOWN:
            case WM_LBUTTONDOWN:
            case WM_RBUTTONDOWN:
                self->CellTip->Hide();
                break;
            case WM_NCDESTROY:
                RemoveWindowSubclass(List, ListProcedure, ListSubclassId);
                break;
            default:
                break;
            }
        }
    } catch (...) {
        ShowErrorBox(self->Window, std::current_exception());
    }
    return DefSubclassProc(List, Message, W, L);
}

LRESULT frmExportTable::OnMessage(UINT Message, WPARAM W, LPARAM L) {
    switch (Message) {
    case WM_CREATE:
        try {
            CreateControls();
            return 0;
        } catch (...) {
            CreateError = std::current_exception();
            return -1;
        }
    case WM_SIZE:
        Layout();
        return 0;
    case WM_GETMINMAXINFO: {
        if (Dpi == 0)
            break;
        const SIZE minimum = WindowSizeForClient(
            SIZE{ScaleForDpi(MinimumClientSize.cx, Dpi), ScaleForDpi(MinimumClientSize.cy, Dpi)},
            WindowStyle, WindowExStyle, Dpi);
        auto& info = *reinterpret_cast<MINMAXINFO*>(L);
        info.ptMinTrackSize = POINT{minimum.cx, minimum.cy};
        return 0;
    }
    case WM_NOTIFY: {
        LRESULT result = 0;
        if (OnNotify(*reinterpret_cast<NMHDR*>(L), result))
            return result;
        break;
    }
    case WM_COMMAND:
        OnCommand(LOWORD(W), HIWORD(W));
        return 0;
    case WM_CONTEXTMENU:
        if (reinterpret_cast<HWND>(W) == tblExports) {
            ShowTableMenuAt(POINT{GET_X_LPARAM(L), GET_Y_LPARAM(L)});
            return 0;
        }
        break;
    case WM_DROPFILES:
        OpenDroppedFile(reinterpret_cast<HDROP>(W));
        return 0;
    case WM_TIMER:
        if (W == TableFillTimerId && TableCommands) {
            bool more = false;
            Run([this, &more] {
                more = TableCommands->FillResolved(std::chrono::milliseconds(5));
            });
            if (!more)
                KillTimer(Window, TableFillTimerId);
            return 0;
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(W) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus != nullptr && IsChild(Window, focus))
                FocusedControl = focus;
            if (CellTip)
                CellTip->Hide();
        }
        break;
    case WM_SETFOCUS:
        SetFocus(FocusedControl != nullptr && IsWindow(FocusedControl) ? FocusedControl
                                                                       : tblExports);
        return 0;
    case WM_DPICHANGED: {
        ApplyDpi(HIWORD(W));
        const RECT& suggested = *reinterpret_cast<const RECT*>(L);
        SetWindowPos(Window, nullptr, suggested.left, suggested.top,
                     suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SETTINGCHANGE:
        if (W == SPI_SETNONCLIENTMETRICS)
            ApplyDpi(Dpi);
        break;
    case WM_NCDESTROY: {
        // The commands stay until the owner drops this object: one of them may still be
        // running in a message box when the main window closes every table window.
        const HWND closing = Window;
        SetWindowLongPtrW(closing, GWLP_USERDATA, 0);
        Window = nullptr;
        return DefWindowProcW(closing, Message, W, L);
    }
    default:
        break;
    }
    return DefWindowProcW(Window, Message, W, L);
}

bool frmExportTable::OnNotify(NMHDR& Header, LRESULT& Result) {
    if (CellTip && CellTip->OnNotify(Header))
        return true;
    if (Header.hwndFrom != tblExports || !TableCommands)
        return false;
    switch (Header.code) {
    case LVN_GETDISPINFOW: {
        LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(Header).item;
        if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0)
            return true;
        item.pszText[0] = L'\0';
        if (item.iItem < 0 || item.iItem >= TableCommands->ShownCount() || item.iSubItem < 0 ||
            item.iSubItem >= TableColumnCount)
            return true;
        // Copied into the list's buffer: another process that asks (LVM_GETITEMTEXTW) reads it
        // from there.
        const Text cell = TableCommands->CellText(item.iItem, item.iSubItem);
        std::size_t count = std::min(cell.size(), static_cast<std::size_t>(item.cchTextMax) - 1);
        // A text cut to the buffer ends before a pair of surrogates it would split.
        if (count < cell.size() && count > 0 && cell[count - 1] >= 0xD800 &&
            cell[count - 1] <= 0xDBFF)
            --count;
        std::copy_n(WideChars(cell), count, item.pszText);
        item.pszText[count] = L'\0';
        return true;
    }
    case LVN_COLUMNCLICK: {
        const int column = reinterpret_cast<NMLISTVIEW&>(Header).iSubItem;
        if (CellTip)
            CellTip->Hide();
        Run([this, column] { TableCommands->SortBy(column); });
        return true;
    }
    case LVN_ITEMCHANGED: {
        const NMLISTVIEW& change = reinterpret_cast<NMLISTVIEW&>(Header);
        if (!Services->Changing() && (change.uChanged & LVIF_STATE) != 0 &&
            ((change.uOldState ^ change.uNewState) & LVIS_FOCUSED) != 0 &&
            (change.uNewState & LVIS_FOCUSED) != 0)
            Run([this] { TableCommands->CurrentRowChanged(); });
        return true;
    }
    case LVN_BEGINSCROLL:
        if (CellTip)
            CellTip->Hide();
        return true;
    default:
        Result = 0;
        return false;
    }
}

void frmExportTable::OnCommand(int Id, int Code) {
    if (!TableCommands)
        return;
    switch (Id) {
    case TableFilterControlId:
        if (Code == EN_CHANGE && !Services->Changing()) {
            CellTip->Hide(); // the rows under it change
            const Text filter = WindowText(txtFilter);
            Run([this, &filter] { TableCommands->SetFilter(filter); });
        }
        break;
    case TableCopyCommandId:
        if (Code == 1)
            CopyKey();
        else
            Run([this] { TableCommands->CopySelected(); });
        break;
    case TableCopyNamesCommandId:
        Run([this] { TableCommands->CopySelectedNames(); });
        break;
    case TableSystemFolderCommandId:
        Run([this] { TableCommands->ChooseSystemFolder(); });
        break;
    case TableSelectAllCommandId:
        SelectAllKey();
        break;
    case TableFindCommandId:
        SetFocus(txtFilter);
        Edit_SetSel(txtFilter, 0, -1);
        break;
    case TableOpenCommandId:
        Run([this] { TableCommands->ChooseAndOpen(); });
        break;
    case TableCloseCommandId:
        PostMessageW(Window, WM_CLOSE, 0, 0);
        break;
    case TableEscapeCommandId:
    case IDCANCEL: // Esc, from the dialog navigation
        Run([this] { TableCommands->Escape(); });
        break;
    default:
        break;
    }
}

void frmExportTable::CopyKey() {
    const HWND focus = GetFocus();
    if (IsEditControl(focus)) {
        SendMessageW(focus, WM_COPY, 0, 0);
        return;
    }
    Run([this] { TableCommands->CopySelected(); });
}

void frmExportTable::SelectAllKey() {
    const HWND focus = GetFocus();
    if (IsEditControl(focus)) {
        Edit_SetSel(focus, 0, -1);
        return;
    }
    // The list tells the commands of its new current row; the selection is its own.
    ListView_SetItemState(tblExports, -1, LVIS_SELECTED, LVIS_SELECTED);
}

void frmExportTable::ShowTableMenuAt(POINT Point) {
    POINT place = Point;
    if (Point.x == -1 && Point.y == -1) {
        // The keyboard: below the current row where it shows, else the table's corner.
        RECT client{};
        GetClientRect(tblExports, &client);
        place = POINT{client.left, client.top};
        const int current = ListView_GetNextItem(tblExports, -1, LVNI_FOCUSED);
        RECT row{};
        RECT shown{};
        if (current >= 0 && ListView_GetItemRect(tblExports, current, &row, LVIR_BOUNDS) &&
            IntersectRect(&shown, &row, &client))
            place = POINT{shown.left, shown.bottom};
        ClientToScreen(tblExports, &place);
    }
    const MenuHandle menu(CreatePopupMenu());
    if (!menu)
        RaiseLastError(u"Window", u"The table's menu could not be made");
    const UINT flags =
        ListView_GetSelectedCount(tblExports) > 0 ? MF_STRING : MF_STRING | MF_GRAYED;
    if (!AppendMenuW(menu.get(), flags, TableCopyCommandId, L"Copy\tCtrl+C") ||
        !AppendMenuW(menu.get(), flags, TableCopyNamesCommandId, L"Copy Names") ||
        !AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr) ||
        !AppendMenuW(menu.get(), MF_STRING, TableSystemFolderCommandId, L"System Folder..."))
        RaiseLastError(u"Window", u"The table's menu could not be made");
    const int chosen = static_cast<int>(
        TrackPopupMenu(menu.get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                       place.x, place.y, 0, Window, nullptr));
    if (chosen != 0)
        OnCommand(chosen, 0);
}

void frmExportTable::OpenDroppedFile(HDROP Drop) {
    // Of several files dropped, the first is opened.
    if (const std::optional<Text> path = FirstDroppedFile(Drop))
        Run([this, &path] { TableCommands->OpenPath(*path); });
}

HWND frmExportTable::MakeControl(const wchar_t* Class, DWORD Style, DWORD ExStyle, int Id) {
    const HWND control =
        CreateWindowExW(ExStyle, Class, L"", WS_CHILD | WS_VISIBLE | Style, 0, 0, 0, 0, Window,
                        reinterpret_cast<HMENU>(INT_PTR(Id)), Instance, nullptr);
    if (control == nullptr)
        RaiseLastError(u"Window", u"The export table window's controls could not be created");
    return control;
}

void frmExportTable::CreateControls() {
    // Made in the tab order: the filter, the table, the details.
    txtFilter =
        MakeControl(L"Edit", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, TableFilterControlId);
    // The cue banner shows while the field is empty, even while it has the focus.
    SendMessageW(txtFilter, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(L"Filter"));
    tblExports =
        MakeControl(WC_LISTVIEWW, WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS,
                    WS_EX_CLIENTEDGE, TableListControlId);
    ListView_SetExtendedListViewStyle(tblExports, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    AddColumns();
    // Read-only but selectable; without a horizontal scroll it wraps every line.
    txtDetails =
        MakeControl(L"Edit", WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                    WS_EX_CLIENTEDGE, TableDetailsControlId);
    UnescapeCopies(txtDetails);
    lblStatus = MakeControl(STATUSCLASSNAMEW, SBARS_SIZEGRIP, 0, TableStatusControlId);

    // The status line's tooltip: the whole path of the file shown.
    StatusTip =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, Window, nullptr, Instance, nullptr);
    if (StatusTip == nullptr)
        RaiseLastError(u"Window", u"The status line's tooltip could not be created");
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = Window;
    tool.uId = reinterpret_cast<UINT_PTR>(lblStatus);
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(StatusTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));

    Services = std::make_unique<Win32TableWindowServices>(
        Win32TableWindowServices::Controls{Window, txtFilter, tblExports, txtDetails, lblStatus,
                                           StatusTip},
        Opener);
    TableCommands = std::make_unique<ExportTableCommands>(*Services);
    CellTip = std::make_unique<CutCellTip>(Window, tblExports, [this](int Row, int Column) {
        return TableCommands && Row < TableCommands->ShownCount()
                   ? TableCommands->CellText(Row, Column)
                   : Text();
    });
    SetWindowSubclass(tblExports, ListProcedure, ListSubclassId, reinterpret_cast<DWORD_PTR>(this));
    Keys = MakeWindowKeys();
    ApplyDpi(WindowDpi(Window));
}

void frmExportTable::AddColumns() {
    for (int column = 0; column < TableColumnCount; ++column) {
        const auto at = static_cast<std::size_t>(column);
        std::wstring header(TableColumnHeaders[at].begin(), TableColumnHeaders[at].end());
        LVCOLUMNW item{};
        item.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM | LVCF_FMT;
        item.fmt = LVCFMT_LEFT;
        item.cx = ColumnWidths[at];
        item.pszText = header.data();
        item.iSubItem = column;
        if (ListView_InsertColumn(tblExports, column, &item) < 0)
            RaiseLastError(u"Window", u"The table's columns could not be made");
    }
}

void frmExportTable::ApplyDpi(UINT NewDpi) {
    const UINT oldDpi = Dpi == 0 ? BaseDpi : Dpi;
    Dpi = NewDpi;

    const LOGFONTW message = MessageFontForDpi(Dpi);
    FontHandle font(CreateFontIndirectW(&message));
    if (!font)
        RaiseLastError(u"Window", u"The window's font could not be made");
    for (const HWND control : {txtFilter, tblExports, txtDetails, lblStatus})
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    CellTip->SetFont(font.get());
    SendMessageW(StatusTip, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    Font = std::move(font);

    // The columns keep the widths the user gave them, at the new scale.
    for (int column = 0; column < TableColumnCount; ++column)
        ListView_SetColumnWidth(tblExports, column,
                                MulDiv(ListView_GetColumnWidth(tblExports, column),
                                       static_cast<int>(Dpi), static_cast<int>(oldDpi)));

    IconHandle bigIcon = AppIcon(SystemMetricForDpi(SM_CXICON, Dpi));
    IconHandle smallIcon = AppIcon(SystemMetricForDpi(SM_CXSMICON, Dpi));
    SendMessageW(Window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon.get()));
    SendMessageW(Window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon.get()));
    BigIcon = std::move(bigIcon);
    SmallIcon = std::move(smallIcon);

    Layout();
    InvalidateRect(Window, nullptr, TRUE);
}

void frmExportTable::Layout() {
    if (lblStatus == nullptr || Dpi == 0)
        return;
    // The status bar places itself at the bottom when told of the new size.
    SendMessageW(lblStatus, WM_SIZE, 0, 0);
    RECT status{};
    GetWindowRect(lblStatus, &status);
    RECT client{};
    GetClientRect(Window, &client);

    const int margin = ScaleForDpi(Margin, Dpi);
    const int line = LineHeight(txtFilter, Font.get());
    const int filterHeight = line + ScaleForDpi(8, Dpi);
    const int detailsHeight = line * DetailsLines + ScaleForDpi(6, Dpi);
    const int width = std::max(0, static_cast<int>(client.right) - 2 * margin);
    const int bottom = client.bottom - (status.bottom - status.top);

    const int detailsTop = std::max(0, bottom - margin - detailsHeight);
    const int listTop = margin + filterHeight + margin;
    const int listHeight = std::max(0, detailsTop - margin - listTop);
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    SetWindowPos(txtFilter, nullptr, margin, margin, width, filterHeight, flags);
    SetWindowPos(tblExports, nullptr, margin, listTop, width, listHeight, flags);
    SetWindowPos(txtDetails, nullptr, margin, detailsTop, width, detailsHeight, flags);
}

} // namespace orvane::win32
