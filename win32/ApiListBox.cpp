#include "win32/ApiListBox.h"

#include "commands/DecimalText.h"
#include "commands/DisplayedEntry.h"
#include "commands/WidestEntry.h"
#include "common/RaisedError.h"
#include "win32/GdiHandles.h"
#include "win32/WideText.h"

#include <climits>
#include <cstring>
#include <limits>

namespace orvane::win32 {
namespace {

// Redrawing stays off while entries are added one by one; each added entry would otherwise
// repaint the list and its scroll bars.
class RedrawSuspended {
public:
    explicit RedrawSuspended(HWND Control) : Control(Control) {
        SendMessageW(Control, WM_SETREDRAW, FALSE, 0);
    }
    ~RedrawSuspended() { SendMessageW(Control, WM_SETREDRAW, TRUE, 0); }
    RedrawSuspended(const RedrawSuspended&) = delete;
    RedrawSuspended& operator=(const RedrawSuspended&) = delete;

private:
    HWND Control;
};

// The control's WS_VISIBLE bit is off for a batch of changes, as DefWindowProc's own
// WM_SETREDRAW does it, without hiding the control (it keeps the focus and its place on the
// screen). The list box's WM_SETREDRAW stops only the drawing of its entries: each scroll bar
// it shows, hides or moves still redraws its frame at once, and under Wine showing the two
// bars beside a long list costs a quarter of a whole fill. With the bit off nothing is drawn;
// the bit then comes back and the whole control, frame and scroll bars included, is
// invalidated, to be painted once from the message loop.
class PaintingDeferred {
public:
    explicit PaintingDeferred(HWND Control)
        : Control(Control), WasVisible((GetWindowLongPtrW(Control, GWL_STYLE) & WS_VISIBLE) != 0) {
        if (WasVisible)
            SetWindowLongPtrW(Control, GWL_STYLE,
                              GetWindowLongPtrW(Control, GWL_STYLE) & ~LONG_PTR(WS_VISIBLE));
    }
    ~PaintingDeferred() {
        if (WasVisible)
            SetWindowLongPtrW(Control, GWL_STYLE,
                              GetWindowLongPtrW(Control, GWL_STYLE) | LONG_PTR(WS_VISIBLE));
        RedrawWindow(Control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
    PaintingDeferred(const PaintingDeferred&) = delete;
    PaintingDeferred& operator=(const PaintingDeferred&) = delete;

private:
    HWND Control;
    bool WasVisible;
};

} // namespace

void ApiListBox::Clear() {
    Shown = nullptr;
    // Emptying a full list hides its scroll bars: that too is drawn once, later.
    const PaintingDeferred deferred(Control);
    SendMessageW(Control, LB_RESETCONTENT, 0, 0);
    SendMessageW(Control, LB_SETHORIZONTALEXTENT, 0, 0);
}

void ApiListBox::Show(const EntryStore& Entries) {
    if (Shown != nullptr)
        Clear();
    if (Entries.Count() == 0)
        return;
    const PaintingDeferred deferred(Control);
    Shown = &Entries;
    try {
        AddAll();
        SetExtent();
    } catch (...) {
        // The control holds only part of the batch: empty it, so that the list never shows
        // a part of a listing as if it were the whole.
        SendMessageW(Control, LB_RESETCONTENT, 0, 0);
        Shown = nullptr;
        SetExtent();
        throw;
    }
}

void ApiListBox::AddAll() {
    const EntryStore& store = *Shown;
    const std::int32_t count = store.Count();
    // The exact storage: every entry's characters and its NUL.
    const std::size_t chars = store.End(count - 1);
    const std::size_t bytes = (chars + static_cast<std::size_t>(count)) * sizeof(wchar_t);
    // The reservation is only a hint: past LPARAM's range, ask for the most it can say.
    constexpr std::size_t MostBytes = static_cast<std::size_t>(std::numeric_limits<LPARAM>::max());
    const LPARAM reserve = static_cast<LPARAM>(bytes > MostBytes ? MostBytes : bytes);
    const auto raiseFull = [&] {
        throw RaisedError(7, u"List box",
                          u"Out of memory: the list box cannot hold " + DecimalText(count) +
                              u" entries.");
    };
    if (SendMessageW(Control, LB_INITSTORAGE, static_cast<WPARAM>(count), reserve) == LB_ERRSPACE)
        raiseFull();

    const RedrawSuspended suspended(Control);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::u16string_view entry = store.At(i);
        Buffer.resize(entry.size() + 1);
        if (!entry.empty())
            std::memcpy(Buffer.data(), entry.data(), entry.size() * sizeof(wchar_t));
        Buffer[entry.size()] = L'\0';
        if (SendMessageW(Control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Buffer.data())) < 0)
            raiseFull();
    }
}

void ApiListBox::SetExtent() {
    std::int32_t extent = 0;
    if (Shown != nullptr && Shown->Count() > 0) {
        const WindowDC dc(Control);
        const SelectedObject font(
            dc.Get(), reinterpret_cast<HGDIOBJ>(SendMessageW(Control, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc.Get(), &metrics);
        const auto measure = [&](std::u16string_view entry) {
            SIZE size{};
            const int length = entry.size() > INT_MAX ? INT_MAX : static_cast<int>(entry.size());
            if (NeedsDisplayEscapes(entry)) {
                const Text shown = DisplayedEntry(entry);
                GetTextExtentPoint32W(dc.Get(), WideChars(shown),
                                      shown.size() > INT_MAX ? INT_MAX : int(shown.size()), &size);
            } else {
                GetTextExtentPoint32W(dc.Get(), WideChars(entry), length, &size);
            }
            return static_cast<std::int32_t>(size.cx);
        };
        // The control draws each entry a little in from its left edge: an average character
        // to spare lets the last one show whole.
        extent = WidestEntryWidth(*Shown, measure, metrics.tmMaxCharWidth) + metrics.tmAveCharWidth;
    }
    SendMessageW(Control, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent), 0);
}

void ApiListBox::FontChanged() {
    // An owner-drawn list's entries are as high as it is told: as high as the font's lines, as
    // a list that draws itself makes them.
    {
        const WindowDC dc(Control);
        const SelectedObject font(
            dc.Get(), reinterpret_cast<HGDIOBJ>(SendMessageW(Control, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        if (GetTextMetricsW(dc.Get(), &metrics) && metrics.tmHeight > 0)
            SendMessageW(Control, LB_SETITEMHEIGHT, 0, MAKELPARAM(metrics.tmHeight, 0));
    }
    SetExtent();
}

void ApiListBox::Draw(const DRAWITEMSTRUCT& Item) const {
    const bool selected = (Item.itemState & ODS_SELECTED) != 0;
    if (Item.itemID != static_cast<UINT>(-1) && (Item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        const std::int32_t index = static_cast<std::int32_t>(Item.itemID);
        const EntryStore& entries = Entries();
        Text shown;
        if (index < entries.Count()) {
            shown = DisplayedEntry(entries.At(index));
        } else {
            // Strings put in by another program than this one's commands.
            const LRESULT length = SendMessageW(Control, LB_GETTEXTLEN, Item.itemID, 0);
            if (length > 0) {
                std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1, L'\0');
                SendMessageW(Control, LB_GETTEXT, Item.itemID,
                             reinterpret_cast<LPARAM>(text.data()));
                shown = DisplayedEntry(std::u16string_view(
                    reinterpret_cast<const char16_t*>(text.data()), std::size_t(length)));
            }
        }
        const SelectedObject font(
            Item.hDC, reinterpret_cast<HGDIOBJ>(SendMessageW(Control, WM_GETFONT, 0, 0)));
        SetBkColor(Item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        SetTextColor(Item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        // A little in from the left edge, as the control draws its own strings.
        TEXTMETRICW metrics{};
        GetTextMetricsW(Item.hDC, &metrics);
        const int inset = metrics.tmAveCharWidth > 0 ? metrics.tmAveCharWidth / 2 : 2;
        ExtTextOutW(Item.hDC, Item.rcItem.left + inset, Item.rcItem.top, ETO_OPAQUE | ETO_CLIPPED,
                    &Item.rcItem, WideChars(shown),
                    static_cast<UINT>(shown.size() > INT_MAX ? INT_MAX : shown.size()), nullptr);
    }
    if ((Item.itemState & ODS_FOCUS) != 0 && (Item.itemAction & (ODA_DRAWENTIRE | ODA_FOCUS)))
        DrawFocusRect(Item.hDC, &Item.rcItem);
}

const EntryStore& ApiListBox::Entries() const {
    static const EntryStore none;
    return Shown != nullptr ? *Shown : none;
}

std::int32_t ApiListBox::Index() {
    const LRESULT selected = SendMessageW(Control, LB_GETCURSEL, 0, 0);
    return selected == LB_ERR ? -1 : static_cast<std::int32_t>(selected);
}

void ApiListBox::SetIndex(std::int32_t Index) {
    if (Index != -1)
        CheckEntryIndex(Index, Entries().Count());
    // With -1 the control clears the selection and answers LB_ERR, which is no failure.
    SendMessageW(Control, LB_SETCURSEL, static_cast<WPARAM>(Index), 0);
}

} // namespace orvane::win32
