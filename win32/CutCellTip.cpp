#include "win32/CutCellTip.h"

#include "win32/Dpi.h"
#include "win32/WideText.h"
#include "win32/Win32Error.h"

#include <commctrl.h>

#include <algorithm>

namespace orvane::win32 {
namespace {

constexpr UINT_PTR TipToolId = 1;

// What a ListView leaves on either side of a cell's text, at 96 DPI.
constexpr int CellTextPadding = 6;

TTTOOLINFOW ToolOf(HWND Owner) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = Owner;
    tool.uId = TipToolId;
    return tool;
}

RECT WorkAreaOf(HWND Window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(Window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

} // namespace

CutCellTip::CutCellTip(HWND Owner, HWND List, CellTextFunction CellText)
    : Owner(Owner), List(List), CellText(std::move(CellText)) {
    Tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                          WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, Owner, nullptr, nullptr, nullptr);
    if (Tip == nullptr)
        RaiseLastError(u"Window", u"The table's tooltip could not be created");
    // Shown and placed by this class alone; the text is asked for when it shows.
    TTTOOLINFOW tool = ToolOf(Owner);
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE | TTF_TRANSPARENT;
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(Tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

CutCellTip::~CutCellTip() {
    if (Tip != nullptr && IsWindow(Tip))
        DestroyWindow(Tip);
}

void CutCellTip::SetFont(HFONT Font) {
    SendMessageW(Tip, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
}

CutCellTip::Cell CutCellTip::CellAt(POINT Client) const {
    LVHITTESTINFO hit{};
    hit.pt = Client;
    if (SendMessageW(List, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)) < 0 ||
        (hit.flags & LVHT_ONITEM) == 0)
        return {};
    return {hit.iItem, hit.iSubItem};
}

bool CutCellTip::IsCut(const Cell& At, const Text& Text, RECT& Label) const {
    Label = RECT{};
    Label.top = At.Column;
    Label.left = LVIR_LABEL;
    if (!SendMessageW(List, LVM_GETSUBITEMRECT, static_cast<WPARAM>(At.Row),
                      reinterpret_cast<LPARAM>(&Label)))
        return false;
    const int width = static_cast<int>(
        SendMessageW(List, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(WideText(Text))));
    const int padding = 2 * ScaleForDpi(CellTextPadding, WindowDpi(List));
    return width + padding > Label.right - Label.left;
}

void CutCellTip::Track() {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_HOVER | TME_LEAVE;
    track.hwndTrack = List;
    track.dwHoverTime = HOVER_DEFAULT;
    Tracking = TrackMouseEvent(&track) != FALSE;
}

void CutCellTip::MouseMoved(POINT Client) {
    const Cell cell = CellAt(Client);
    if (cell == Hovered && Tracking)
        return;
    if (cell != Shown)
        Hide();
    Hovered = cell;
    // The hover timer starts again in the new cell.
    Track();
}

void CutCellTip::MouseRested(POINT Client) {
    Tracking = false; // a hover ends its tracking
    const Cell cell = CellAt(Client);
    Hovered = cell;
    if (cell.Row < 0 || cell == Shown)
        return;
    Hide();
    Text text = CellText(cell.Row, cell.Column);
    RECT label{};
    if (text.empty() || !IsCut(cell, text, label))
        return;
    ShownText = std::move(text);
    Shown = cell;

    // The whole text over the cut one, wrapped within the screen's work area.
    const RECT work = WorkAreaOf(List);
    SendMessageW(Tip, TTM_SETMAXTIPWIDTH, 0, (work.right - work.left) * 3 / 4);
    MapWindowPoints(List, nullptr, reinterpret_cast<POINT*>(&label), 2);
    SendMessageW(Tip, TTM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&label));
    TTTOOLINFOW tool = ToolOf(Owner);
    SendMessageW(Tip, TTM_TRACKPOSITION, 0, MAKELPARAM(label.left, label.top));
    SendMessageW(Tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    // Kept on the screen: a cell near its right edge moves its tip left.
    RECT placed{};
    GetWindowRect(Tip, &placed);
    if (placed.right > work.right) {
        const LONG left = std::max(work.left, work.right - (placed.right - placed.left));
        SendMessageW(Tip, TTM_TRACKPOSITION, 0, MAKELPARAM(left, placed.top));
    }
}

void CutCellTip::Hide() {
    if (Shown.Row < 0)
        return;
    TTTOOLINFOW tool = ToolOf(Owner);
    SendMessageW(Tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    Shown = {};
    ShownText.clear();
}

bool CutCellTip::OnNotify(NMHDR& Header) {
    if (Header.hwndFrom != Tip || Header.code != TTN_GETDISPINFOW)
        return false;
    // The text stays in ShownText while the tip shows.
    auto& info = reinterpret_cast<NMTTDISPINFOW&>(Header);
    info.lpszText = ShownText.empty() ? nullptr : reinterpret_cast<wchar_t*>(ShownText.data());
    return true;
}

} // namespace orvane::win32
