// The table's own tooltip for cells whose text is cut: a ListView shows label tips for its first
// column only. When the pointer rests on a cell that ends in an ellipsis, the whole text shows
// over the cell; it goes when the pointer moves to another cell or leaves the table.
#pragma once

#include "common/Text.h"

#include <windows.h>

#include <functional>

namespace orvane::win32 {

class CutCellTip {
public:
    // A cell's whole text, by view row and column, as the table shows it.
    using CellTextFunction = std::function<Text(int Row, int Column)>;

    // List must outlive this; the tooltip is made here and owned by Owner.
    CutCellTip(HWND Owner, HWND List, CellTextFunction CellText);
    ~CutCellTip();
    CutCellTip(const CutCellTip&) = delete;
    CutCellTip& operator=(const CutCellTip&) = delete;

    // Mouse messages of the list, handed on by the list's subclass procedure.
    void MouseMoved(POINT Client);
    void MouseRested(POINT Client);
    void MouseLeft() { Hide(); }
    // The rows, their order or the columns' widths changed: what shows may be stale.
    void Hide();
    // The tooltip's font follows the list's (a new DPI).
    void SetFont(HFONT Font);

    // TTN_GETDISPINFOW from the tooltip: the text to show.
    bool OnNotify(NMHDR& Header);

private:
    struct Cell {
        int Row = -1;
        int Column = -1;
        bool operator==(const Cell&) const = default;
    };
    Cell CellAt(POINT Client) const;
    // Whether Text is wider than the cell's room for it.
    bool IsCut(const Cell& At, const Text& Text, RECT& Label) const;
    void Track();

    HWND Owner;
    HWND List;
    HWND Tip = nullptr;
    CellTextFunction CellText;
    Cell Hovered; // the cell under the pointer
    Cell Shown;   // the cell whose text shows
    Text ShownText;
    bool Tracking = false; // a WM_MOUSEHOVER and WM_MOUSELEAVE are asked for
};

} // namespace orvane::win32
