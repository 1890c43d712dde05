// The export table window's behaviour, the same for every toolkit: opening a file (or a table
// the main window has read already), the rows shown in their order and through the filter, each
// cell's text, the copies, the details pane and the status line. It talks only to
// TableWindowServices; each toolkit's table window owns one and calls it from its controls'
// events. Sorting and filtering run over the table already read, never reading the file again.
#pragma once

#include "commands/TableWindowServices.h"
#include "commands/WindowServices.h"
#include "common/Text.h"
#include "enumeration/ExportTable.h"
#include "resolution/ForwarderResolver.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The table's columns, in the order they are shown.
enum class TableColumn : std::int32_t {
    Ordinal,
    Hint,
    Name,
    Address,
    Forwarder,
    Resolved,
    Demangled
};
inline constexpr std::int32_t TableColumnCount = 7;

// The header texts, by column: "Ordinal", "Hint", "Name", "Address", "Forwarded to",
// "Resolves to", "Demangled".
extern const std::array<std::u16string_view, TableColumnCount> TableColumnHeaders;

// What follows the file's name in the window's caption.
inline constexpr std::u16string_view TableCaptionSuffix = u" - Export Table";

class ExportTableCommands {
public:
    // Services must outlive the commands. The window starts empty, with no caption set.
    explicit ExportTableCommands(TableWindowServices& Services);
    ExportTableCommands(const ExportTableCommands&) = delete;
    ExportTableCommands& operator=(const ExportTableCommands&) = delete;

    // Reads the file at Path and shows its table in ordinal order, unfiltered and unsorted:
    // Ctrl+O, a dropped file, a window opened with no listing. A file that cannot be read
    // shows the reader's box (RaisedError 12345, "API call: File APIs") and keeps what the
    // window showed; the answer says whether the file was opened, so that a new window that
    // opens nothing is never shown. A damaged image opens with the exports read before the
    // damage, and the status line says what is damaged.
    bool OpenPath(const Text& Path);
    // The same with a table the main window has read already from Path; SelectedRow, an index
    // into the table's ordinal order, is selected, made current and scrolled into view.
    bool OpenTable(const Text& Path, std::shared_ptr<const ExportTable> Table,
                   std::optional<std::size_t> SelectedRow);
    // Ctrl+O: the file dialog, starting in the shown file's folder, then OpenPath. False when
    // the user cancels or the file cannot be read.
    bool ChooseAndOpen();

    // The rows shown, after the filter, in the order shown.
    std::int32_t ShownCount() const { return static_cast<std::int32_t>(Shown.size()); }
    // Every row of the table, shown or not.
    std::size_t TotalCount() const;
    // A shown row's cell, escaped (common/Escaping.h) so that every character can be seen:
    // numbers in decimal, the address as "0x" and eight hexadecimal digits, empty where there is
    // none. A forwarder's "Resolves to" is the details pane's line without its label, empty until
    // FillResolved has reached it. ViewRow is checked.
    Text CellText(std::int32_t ViewRow, std::int32_t Column) const;
    // The index, in the table's ordinal order, of the row shown at ViewRow.
    std::size_t TableRow(std::int32_t ViewRow) const;

    // A click on Column's header: sorts ascending, or reverses the order when the table is
    // sorted by Column already. Numbers sort as numbers, texts by the unsigned bytes of their
    // unescaped text; empty cells come last either way, ties in ascending ordinal order. The
    // selection and the current row are kept. "Resolves to" sorts as empty until it is filled,
    // and is sorted again then.
    void SortBy(std::int32_t Column);
    std::int32_t SortColumn() const { return SortedColumn; } // -1 before the first sort
    bool SortDescending() const { return Descending; }

    // The filter field's text changed: keeps the rows whose name, demangled name, forwarder or,
    // once the column is filled, "Resolves to" contains Filter, compared without regard to case
    // as Find compares. The empty filter keeps every row. The selected rows that are still shown
    // stay selected.
    void SetFilter(std::u16string_view Filter);
    // One step of filling "Resolves to", called by the toolkit on the window's thread after
    // StartFilling, until it answers false: resolves the forwarders not resolved yet, at least
    // one, until Budget has passed, and redraws the column. Once the last is filled, a sort by the
    // column and a filter are done again, keeping the selection. False when nothing is left.
    bool FillResolved(std::chrono::steady_clock::duration Budget);
    // Whether every forwarder of the table shown has been resolved.
    bool ResolvedFilled() const { return FilledCount == ForwardedRows.size(); }

    // "System Folder...": the folder dialog, starting in the folder used; a folder chosen is used
    // in place of this machine's system folders for this window, as long as it stays open, and
    // the column fills again.
    void ChooseSystemFolder();
    // The folder that forwarders of the table shown are resolved against after the image's own.
    std::filesystem::path SystemFolderUsed() const;

    // Esc: clears a filter (and the field), or, with no filter, closes the window.
    void Escape();

    // Ctrl+C and "Copy": the selected rows as Copy Table writes them, its header line first,
    // the rows in the order shown. "Copy Names": their names alone, one a line, escaped as
    // orvane-exports lists names; a row without a name gives none. Nothing is copied with no
    // row selected.
    void CopySelected();
    void CopySelectedNames();
    std::string SelectedTableText() const;
    std::string SelectedNamesText() const;

    // The current row changed (the toolkit's own keys and clicks): the details pane shows it.
    void CurrentRowChanged();
    // The details pane's text for the row shown at ViewRow: the details box's text, escaped,
    // with, for a forwarded export, where it leads and a line "System folder: ..." naming the
    // folder that it was resolved against; for -1, the file's whole path.
    Text DetailsText(std::int32_t ViewRow) const;
    // "357 exports", "12 of 357 exports", "1 export", then "; " and what is damaged, if
    // anything.
    Text StatusText() const;
    // The whole path of the file shown; empty before one is opened.
    const Text& ShownPath() const { return Path; }

    // Runs an event's handler; an error that escapes it is shown in a message box instead of
    // reaching the toolkit.
    void Guarded(const std::function<void()>& Handler) noexcept;

private:
    void Show(const Text& NewPath, std::shared_ptr<const ExportTable> NewTable,
              std::optional<std::size_t> SelectedRow);
    // Orders Sorted by the sort column and direction (ordinal order with none).
    void Order();
    // Shown: the rows of Sorted that the filter keeps.
    void Refilter();
    // Hands the new rows to the toolkit, keeping the selection given by table rows.
    void Publish(const std::vector<std::size_t>& SelectedTableRows,
                 std::optional<std::size_t> CurrentTableRow);
    std::vector<std::size_t> SelectedTableRows();
    std::optional<std::size_t> CurrentTableRow();
    void UpdateStatus();
    void CheckViewRow(std::int32_t ViewRow) const;
    std::string_view DemangledBytes(std::size_t TableIndex) const;
    struct Needle;
    const ForwarderResolver& ResolverInUse() const;
    // A forwarded row's "Resolves to", unescaped; empty until filled.
    std::string_view ResolvedOf(std::size_t TableIndex) const;
    // Starts filling "Resolves to" again from its first forwarder.
    void RestartFill();
    bool Keeps(std::size_t TableIndex, const Needle& Filter) const;

    TableWindowServices& Services;
    Text Path;
    std::shared_ptr<const ExportTable> Table;

    // Each row's demangled name, as bytes in the ANSI code page, in one block: row i's is
    // DemangledText[DemangledStart[i], DemangledStart[i + 1]), empty when it has none.
    std::string DemangledText;
    std::vector<std::uint32_t> DemangledStart;

    // What the filter reads of each row, found once: its name, and whether its texts exist and
    // are ASCII.
    static constexpr unsigned NameAscii = 1;
    static constexpr unsigned Forwarded = 2;
    static constexpr unsigned ForwarderAscii = 4;
    static constexpr unsigned Demangles = 8;
    static constexpr unsigned DemangledAscii = 16;
    static constexpr unsigned ResolvedAscii = 32;
    std::vector<std::string_view> Names;
    std::vector<std::uint8_t> Flags;

    std::vector<std::uint32_t> Sorted; // table rows in the order of the sort
    std::vector<std::uint32_t> Shown;  // those the filter keeps, in the same order
    std::int32_t SortedColumn = -1;
    bool Descending = false;
    Text Filter;
    std::u32string FoldedFilter;

    // Where the forwarders lead: made when first asked after each opening or folder change, so
    // that a window that shows no forwarder reads no other module. The details pane and the
    // column share its cache.
    mutable std::optional<ForwarderResolver> Resolver;
    // The folder the user chose for this window, in place of this machine's.
    std::optional<std::filesystem::path> ChosenFolder;
    std::optional<ForwardingImage> Forwarding;

    // The forwarded rows in ordinal order, and their "Resolves to", unescaped, of which the first
    // FilledCount are filled and the others empty.
    std::vector<std::uint32_t> ForwardedRows;
    std::vector<std::string> Resolutions;
    std::size_t FilledCount = 0;
};

} // namespace orvane
