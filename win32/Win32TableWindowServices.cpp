#include "win32/Win32TableWindowServices.h"

#include "commands/AppTitle.h"
#include "win32/Clipboard.h"
#include "win32/ImageFileDialog.h"
#include "win32/PromptDialog.h"
#include "win32/WideText.h"
#include "win32/Win32Error.h"
#include "win32/WindowText.h"

#include <commctrl.h>

namespace orvane::win32 {
namespace {

// Marks the services' own changes of the controls, so that their notifications run nothing.
class OwnChange {
public:
    explicit OwnChange(int& Depth) : Depth(Depth) { ++Depth; }
    ~OwnChange() { --Depth; }
    OwnChange(const OwnChange&) = delete;
    OwnChange& operator=(const OwnChange&) = delete;

private:
    int& Depth;
};

void SetRowState(HWND List, int Row, UINT State, UINT Mask) {
    LVITEMW item{};
    item.stateMask = Mask;
    item.state = State;
    SendMessageW(List, LVM_SETITEMSTATE, static_cast<WPARAM>(Row), reinterpret_cast<LPARAM>(&item));
}

// Beyond this many, the list's selection is dropped all at once.
constexpr LRESULT ManySelectedRows = 64;

} // namespace

HWND Win32TableWindowServices::Owner() const {
    return IsWindowVisible(Parts.Window) ? Parts.Window : DialogOwner;
}

void Win32TableWindowServices::SetCaption(const Text& Caption) {
    SetWindowTextOf(Parts.Window, Caption);
}

void Win32TableWindowServices::ShowRows(std::int32_t Count) {
    const OwnChange own(ChangeDepth);
    // An owner-data list keeps no rows: the count is all it holds, and every row shown is asked
    // for again when it is drawn. Its selection goes first, a few rows one by one and many at
    // once by emptying the list: clearing every row's state at once visits every row.
    const auto selected = SendMessageW(Parts.List, LVM_GETSELECTEDCOUNT, 0, 0);
    if (selected > ManySelectedRows) {
        SendMessageW(Parts.List, LVM_SETITEMCOUNT, 0, LVSICF_NOINVALIDATEALL);
    } else {
        for (LRESULT row = -1, left = selected; left > 0; --left) {
            row = SendMessageW(Parts.List, LVM_GETNEXTITEM, static_cast<WPARAM>(row),
                               MAKELPARAM(LVNI_SELECTED, 0));
            if (row < 0)
                break;
            SetRowState(Parts.List, static_cast<int>(row), 0, LVIS_SELECTED);
        }
    }
    const auto focused = SendMessageW(Parts.List, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                      MAKELPARAM(LVNI_FOCUSED, 0));
    if (focused >= 0)
        SetRowState(Parts.List, static_cast<int>(focused), 0, LVIS_FOCUSED);
    // A new count updates the scroll bars, which costs a few milliseconds; a new order of the
    // same rows needs only their paint.
    if (SendMessageW(Parts.List, LVM_GETITEMCOUNT, 0, 0) != Count)
        SendMessageW(Parts.List, LVM_SETITEMCOUNT, static_cast<WPARAM>(Count),
                     LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
    InvalidateRect(Parts.List, nullptr, FALSE);
}

void Win32TableWindowServices::SetSortIndicator(std::int32_t Column, bool Descending) {
    const auto header = reinterpret_cast<HWND>(SendMessageW(Parts.List, LVM_GETHEADER, 0, 0));
    const int columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int index = 0; index < columns; ++index) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&item));
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (index == Column)
            item.fmt |= Descending ? HDF_SORTDOWN : HDF_SORTUP;
        SendMessageW(header, HDM_SETITEMW, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&item));
    }
}

void Win32TableWindowServices::SetStatus(const Text& Status, const Text& Tooltip) {
    SendMessageW(Parts.Status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(WideText(Status)));
    // The tooltip reads its text from here whenever it shows.
    StatusTipText = Tooltip;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = Parts.Window;
    tool.uId = reinterpret_cast<UINT_PTR>(Parts.Status);
    tool.lpszText = reinterpret_cast<wchar_t*>(StatusTipText.data());
    SendMessageW(Parts.StatusTip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Win32TableWindowServices::SetDetails(const Text& Details) {
    // Every new row order sets the pane again, mostly to what it shows; a multi-line edit
    // redoes its lines and its scroll bar for each new text (3 ms under Wine).
    if (Details == ShownDetails)
        return;
    SetWindowTextOf(Parts.Details, Details);
    ShownDetails = Details;
}

void Win32TableWindowServices::SetFilterText(const Text& Filter) {
    const OwnChange own(ChangeDepth);
    SetWindowTextOf(Parts.Filter, Filter);
}

std::vector<std::int32_t> Win32TableWindowServices::SelectedRows() {
    std::vector<std::int32_t> rows;
    const auto count = SendMessageW(Parts.List, LVM_GETSELECTEDCOUNT, 0, 0);
    if (count <= 0)
        return rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (LRESULT row = -1;;) {
        row = SendMessageW(Parts.List, LVM_GETNEXTITEM, static_cast<WPARAM>(row),
                           MAKELPARAM(LVNI_SELECTED, 0));
        if (row < 0 || rows.size() == static_cast<std::size_t>(count))
            break;
        rows.push_back(static_cast<std::int32_t>(row));
    }
    return rows;
}

std::int32_t Win32TableWindowServices::CurrentRow() {
    return static_cast<std::int32_t>(SendMessageW(
        Parts.List, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_FOCUSED, 0)));
}

void Win32TableWindowServices::SelectRows(const std::vector<std::int32_t>& Rows,
                                          std::int32_t Current) {
    const OwnChange own(ChangeDepth);
    const auto count = static_cast<std::int32_t>(SendMessageW(Parts.List, LVM_GETITEMCOUNT, 0, 0));
    SetRowState(Parts.List, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    // Every row at once where all are selected (Ctrl+A), one by one otherwise.
    if (count > 0 && Rows.size() == static_cast<std::size_t>(count))
        SetRowState(Parts.List, -1, LVIS_SELECTED, LVIS_SELECTED);
    else
        for (const std::int32_t row : Rows)
            SetRowState(Parts.List, row, LVIS_SELECTED, LVIS_SELECTED);
    if (Current >= 0 && Current < count) {
        SetRowState(Parts.List, Current, LVIS_FOCUSED, LVIS_FOCUSED);
        // Shift+click and Shift+arrows extend from the current row.
        SendMessageW(Parts.List, LVM_SETSELECTIONMARK, 0, Current);
        SendMessageW(Parts.List, LVM_ENSUREVISIBLE, static_cast<WPARAM>(Current), FALSE);
    }
}

void Win32TableWindowServices::SetClipboardText(std::string Utf8Text) {
    PutTextOnClipboard(Parts.Window, Utf8Text);
}

std::optional<Text> Win32TableWindowServices::ChooseFile(const Text& StartFolder) {
    return ChooseImageFile(Owner(), StartFolder);
}

std::optional<Text> Win32TableWindowServices::ChooseFolder(const Text& StartFolder) {
    Text chosen = ShowPrompt(Owner(), u"Enter the system folder.", u"System Folder", StartFolder);
    if (chosen.empty())
        return std::nullopt;
    return chosen;
}

void Win32TableWindowServices::RedrawColumn(std::int32_t) {
    // The list asks again for the cells it draws; only the rows on screen are drawn.
    InvalidateRect(Parts.List, nullptr, FALSE);
}

void Win32TableWindowServices::StartFilling() {
    if (SetTimer(Parts.Window, TableFillTimerId, USER_TIMER_MINIMUM, nullptr) == 0)
        RaiseLastError(u"Window", u"The table's \"Resolves to\" column could not be filled");
}

void Win32TableWindowServices::MsgBox(const Text& Prompt, std::int32_t Style,
                                      const std::optional<Text>& Title) {
    // The styles are MessageBoxW's own (WindowServices.h).
    const Text& title = Title ? *Title : ApplicationTitle();
    if (MessageBoxW(Owner(), WideText(Prompt), WideText(title), static_cast<UINT>(Style)) == 0)
        RaiseLastError(u"Message box", u"The message box could not be shown");
}

void Win32TableWindowServices::CloseWindow() {
    // Posted: the window goes once the command that closes it has returned.
    PostMessageW(Parts.Window, WM_CLOSE, 0, 0);
}

} // namespace orvane::win32
