/*
 * Keeps the state behind the export table window and tells Services what to display. Rows pass
 * through two lists of table indices: Order fills Sorted, Refilter picks Shown from it, and
 * Publish sends the count, selection, status and details to the window. The window speaks in
 * positions within Shown, which TableRow turns into table indices, so a method that reorders or
 * filters first saves the selection as table indices. Show resets this state for a new file.
 * Forwarders are then resolved in slices by FillResolved, and their column joins sorting and
 * filtering once it is complete.
 */
#include "commands/ExportTableCommands.h"

#include "commands/AppTitle.h"
#include "commands/DecimalText.h"
#include "commands/ErrorSpan.h"
#include "commands/ExportDetails.h"
#include "common/AnsiCodePage.h"
#include "common/CaseFolding.h"
#include "common/Escaping.h"
#include "demangle/Demangle.h"
#include "enumeration/ExportTableReader.h"
#include "report/AnsiText.h"
#include "report/ExportTableText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace orvane {

const std::array<std::u16string_view, TableColumnCount> TableColumnHeaders = {
    u"Ordinal", u"Hint", u"Name", u"Address", u"Forwarded to", u"Resolves to", u"Demangled"};

namespace {

Text AddressText(std::uint32_t value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "0x%08X", static_cast<unsigned>(value));
    // The digits are ASCII, so each char widens to one UTF-16 unit and no decoder is needed.
    return Text(digits, digits + std::strlen(digits));
}

// Bytes from the image as the windows show them: decoded, then escaped.
Text ShownText(std::string_view bytes) {
    return Escaped(FromAnsi(bytes));
}

// A text column's sort key: the first eight bytes, most significant first, decide most
// comparisons without reaching the text.
struct TextKey {
    std::uint64_t Prefix;
    // A view of text owned elsewhere; the keys live only as long as one call of Order, during
    // which that text does not change.
    std::string_view Bytes;
    std::uint32_t Row;
};

// Packs the bytes so that comparing two numbers orders them as comparing the bytes would. Short
// texts are padded with zeros: "AB" gives 0x4142000000000000. The cast to unsigned char keeps
// bytes from 0x80 up from being sign-extended over the bytes already packed.
std::uint64_t PrefixOf(std::string_view bytes) {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i)
        prefix = (prefix << 8) | (i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u);
    return prefix;
}

// Equal prefixes do not mean equal texts: the difference may come after the eighth byte, or one
// text may end in zero bytes that look like padding. The string_view comparison also treats bytes
// as unsigned, so both steps agree on the order.
bool TextLess(const TextKey& a, const TextKey& b) {
    if (a.Prefix != b.Prefix)
        return a.Prefix < b.Prefix;
    return a.Bytes < b.Bytes;
}

struct NumberKey {
    std::uint64_t Value;
    std::uint32_t Row;
};

// Sorts the keys (the cells that are not empty) in the direction asked, ties in ascending row
// order either way, and writes their rows to out followed by the rows with empty cells.
template <typename Key, typename Less>
void SortRows(std::vector<Key>& keys, const std::vector<std::uint32_t>& empty, bool descending,
              Less less, std::vector<std::uint32_t>& out) {
    // Descending swaps the operands instead of reversing the result, which would reverse ties as
    // well. Rows 3 and 5 with equal cells come out as 3, 5 in both directions. Since no two keys
    // share a row, the order is total and std::sort, which is not stable, still gives one definite
    // result.
    if (descending)
        std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
            return less(b, a) || (!less(a, b) && a.Row < b.Row);
        });
    else
        std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
            return less(a, b) || (!less(b, a) && a.Row < b.Row);
        });
    out.clear();
    out.reserve(keys.size() + empty.size());
    for (const Key& key : keys)
        out.push_back(key.Row);
    // These rows keep the ascending order in which Order collected them, and they stay last in
    // both directions.
    out.insert(out.end(), empty.begin(), empty.end());
}

} // namespace

// The filter folded once, for testing the names, forwarders and demangled names of every row.
struct ExportTableCommands::Needle {
    explicit Needle(std::u32string_view folded) : Folded(folded), Ascii(FoldsToAscii(folded)) {
        if (Ascii)
            AsciiFolded.assign(folded.begin(), folded.end());
    }

    // An ASCII text holds only a needle that folds to ASCII, and then compares byte by byte.
    bool FoundIn(std::string_view bytes, bool ascii) const {
        // An empty text never matches, so a row without a name is not kept on account of its name.
        if (bytes.empty())
            return false;
        if (ascii)
            return Ascii && ContainsFoldedAscii(bytes, AsciiFolded);
        return ContainsFolded(FromAnsi(bytes), Folded);
    }

    // A view of the caller's folded filter, which has to stay alive and unchanged while the needle
    // is in use. That is why SetFilter stores the new FoldedFilter before it builds one.
    std::u32string_view Folded;
    bool Ascii;
    std::string AsciiFolded;
};

ExportTableCommands::ExportTableCommands(TableWindowServices& Services) : Services(Services) {}

// Reads the file before touching any state, so a file that cannot be read leaves the present table
// on display. The span turns an exception from the reader into a message box and a false result.
bool ExportTableCommands::OpenPath(const Text& NewPath) {
    std::shared_ptr<const ExportTable> table;
    ErrorSpan span(ApplicationTitle());
    span.Run([&] { table = std::make_shared<const ExportTable>(ReadExportTable(NewPath)); });
    if (const std::optional<RaisedError>& error = span.LastError()) {
        Services.MsgBox(error->Description, BoxWarningForeground, u"API call: " + error->Source);
        return false;
    }
    Show(NewPath, std::move(table), std::nullopt);
    return true;
}

// Shows a table that was already read. A null table or one marked NotAnImage is refused with a
// box, and the present table stays as it was.
bool ExportTableCommands::OpenTable(const Text& NewPath,
                                    std::shared_ptr<const ExportTable> NewTable,
                                    std::optional<std::size_t> SelectedRow) {
    if (!NewTable || NewTable->NotAnImage) {
        const std::optional<RaisedError> damage =
            NewTable ? NewTable->Damage() : std::optional<RaisedError>();
        // The table's own account of the damage is preferred; the fixed text serves when there is
        // no table or it reports none.
        Services.MsgBox(damage ? damage->Description : Text(u"The DLL file was invalid!"),
                        BoxWarningForeground, Text(u"API call: File APIs"));
        return false;
    }
    Show(NewPath, std::move(NewTable), SelectedRow);
    return true;
}

bool ExportTableCommands::ChooseAndOpen() {
    const std::size_t separator = Path.find_last_of(u"\\/");
    // The separator is kept: "C:\a\b.dll" gives "C:\a\". With no path yet, or one without a
    // separator, the folder is empty.
    const Text folder = separator == Text::npos ? Text() : Path.substr(0, separator + 1);
    const std::optional<Text> chosen = Services.ChooseFile(folder);
    return chosen && OpenPath(*chosen);
}

// Replaces all state for a new file; NewTable must not be null. The demangled texts and flags are
// built before Order and Publish, which read them. A sort or filter from the previous file is
// dropped.
void ExportTableCommands::Show(const Text& NewPath, std::shared_ptr<const ExportTable> NewTable,
                               std::optional<std::size_t> SelectedRow) {
    Path = NewPath;
    Table = std::move(NewTable);
    // The next use builds a resolver with a new module cache. ChosenFolder is left alone, so a
    // system folder picked earlier goes on applying to the files opened later.
    Resolver.reset();
    Forwarding.emplace(NativePath(Path), Table->Facts().Pe32Plus);
    const std::size_t count = Table->Size();
    ForwardedRows.clear();

    // The demangled names, once: sorting and filtering by them must not demangle again. Nearly
    // every name carries no decoration and costs one scan.
    DemangledText.clear();
    // One entry more than there are rows, so that the text of row i runs from entry i to entry i +
    // 1, the last row included. Demangled lengths of 0, 5 and 0 give the starts 0, 0, 5, 5; a row
    // without a demangled form has an empty range.
    DemangledStart.assign(count + 1, 0);
    Names.resize(count);
    Flags.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        DemangledStart[i] = static_cast<std::uint32_t>(DemangledText.size());
        const ExportEntry entry = Table->Entry(i);
        // Kept apart so that Keeps can test a name without fetching the whole entry.
        Names[i] = entry.Name;
        // Plain ASCII (checked 16 bytes at a step) is ASCII; the rare name that is ASCII with a
        // control character or a backslash takes the filter's general path, with the same answer.
        unsigned flags = IsPlainAscii(entry.Name) ? NameAscii : 0u;
        if (entry.Forwarder) {
            flags |= IsPlainAscii(*entry.Forwarder) ? Forwarded | ForwarderAscii : Forwarded;
            // Appended in ascending order, which the binary search in ResolvedOf depends on.
            ForwardedRows.push_back(static_cast<std::uint32_t>(i));
        }
        if (!entry.Name.empty() && MayBeDecorated(entry.Name))
            if (const std::optional<std::string> demangled = DemangleBytes(entry.Name)) {
                DemangledText += *demangled;
                flags |= IsPlainAscii(*demangled) ? Demangles | DemangledAscii : Demangles;
            }
        Flags[i] = static_cast<std::uint8_t>(flags);
    }
    DemangledStart[count] = static_cast<std::uint32_t>(DemangledText.size());

    // Runs parallel to ForwardedRows: the text at position k belongs to the row ForwardedRows[k].
    // FilledCount is the position FillResolved takes next.
    Resolutions.assign(ForwardedRows.size(), std::string());
    FilledCount = 0;

    SortedColumn = -1;
    Descending = false;
    // Cleared before the window is told, so that a SetFilter call with the same empty text returns
    // at once.
    Filter.clear();
    FoldedFilter.clear();
    Services.SetFilterText(Filter);
    Services.SetSortIndicator(-1, false);
    Order();
    Shown = Sorted;

    const std::size_t separator = Path.find_last_of(u"\\/");
    const Text fileName = separator == Text::npos ? Path : Path.substr(separator + 1);
    Services.SetCaption(fileName + Text(TableCaptionSuffix));

    // A row beyond the end of the table is dropped here, because Publish uses the indices it is
    // given without checking them.
    std::vector<std::size_t> selected;
    if (SelectedRow && *SelectedRow < count)
        selected.push_back(*SelectedRow);
    else
        SelectedRow.reset();
    Publish(selected, SelectedRow);
    if (!ForwardedRows.empty())
        Services.StartFilling();
}

std::size_t ExportTableCommands::TotalCount() const {
    return Table ? Table->Size() : 0;
}

// Guards the indexing of Shown against positions the window may still hold from a longer list.
void ExportTableCommands::CheckViewRow(std::int32_t ViewRow) const {
    if (ViewRow < 0 || ViewRow >= ShownCount())
        throw std::out_of_range("row " + std::to_string(ViewRow) + " is not shown");
}

std::size_t ExportTableCommands::TableRow(std::int32_t ViewRow) const {
    CheckViewRow(ViewRow);
    return Shown[static_cast<std::size_t>(ViewRow)];
}

std::string_view ExportTableCommands::DemangledBytes(std::size_t TableIndex) const {
    return std::string_view(DemangledText)
        .substr(DemangledStart[TableIndex],
                DemangledStart[TableIndex + 1] - DemangledStart[TableIndex]);
}

Text ExportTableCommands::CellText(std::int32_t ViewRow, std::int32_t Column) const {
    const std::size_t row = TableRow(ViewRow);
    const ExportEntry entry = Table->Entry(row);
    switch (static_cast<TableColumn>(Column)) {
    case TableColumn::Ordinal:
        return DecimalText(static_cast<std::int64_t>(entry.Ordinal));
    case TableColumn::Hint:
        return entry.Hint ? DecimalText(*entry.Hint) : Text();
    case TableColumn::Name:
        return ShownText(entry.Name);
    case TableColumn::Address:
        return entry.Forwarder ? Text() : AddressText(entry.Rva);
    case TableColumn::Forwarder:
        return entry.Forwarder ? ShownText(*entry.Forwarder) : Text();
    case TableColumn::Resolved:
        // Empty until FillResolved reaches the row, so the cell appears blank in the meantime.
        return entry.Forwarder ? ShownText(ResolvedOf(row)) : Text();
    case TableColumn::Demangled:
        return ShownText(DemangledBytes(row));
    }
    // Reached only by a column number that matches no case, since each case returns.
    throw std::out_of_range("column " + std::to_string(Column) + " is not in the table");
}

// Fills Sorted with every table row, whatever the filter. It does not touch Shown, so Refilter has
// to follow before anything is published.
void ExportTableCommands::Order() {
    const std::size_t count = Table ? Table->Size() : 0;
    Sorted.resize(count);
    if (SortedColumn < 0 || (SortedColumn == std::int32_t(TableColumn::Ordinal) && !Descending)) {
        // Ordinal order is the table's own.
        for (std::size_t i = 0; i < count; ++i)
            Sorted[i] = static_cast<std::uint32_t>(i);
        return;
    }
    std::vector<std::uint32_t> empty;
    const auto column = static_cast<TableColumn>(SortedColumn);
    if (column == TableColumn::Ordinal || column == TableColumn::Hint ||
        column == TableColumn::Address) {
        std::vector<NumberKey> keys;
        keys.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const ExportEntry entry = Table->Entry(i);
            const auto row = static_cast<std::uint32_t>(i);
            // Every export has an ordinal, so none of these cells is empty. A hint of 0 is a value
            // and sorts as a number; only a missing hint goes to the empty rows.
            if (column == TableColumn::Ordinal)
                keys.push_back({entry.Ordinal, row});
            else if (column == TableColumn::Hint && entry.Hint)
                keys.push_back({*entry.Hint, row});
            else if (column == TableColumn::Address && !entry.Forwarder)
                keys.push_back({entry.Rva, row});
            else
                empty.push_back(row);
        }
        SortRows(
            keys, empty, Descending,
            [](const NumberKey& a, const NumberKey& b) { return a.Value < b.Value; }, Sorted);
        return;
    }
    // Text columns sort by the raw bytes and not by the escaped text on display, so capitals come
    // before small letters: "Zeta" precedes "alpha".
    std::vector<TextKey> keys;
    keys.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto row = static_cast<std::uint32_t>(i);
        std::string_view bytes;
        if (column == TableColumn::Demangled) {
            bytes = DemangledBytes(i);
        } else if (column == TableColumn::Resolved) {
            // Unfilled cells sort as empty; the sort is done again once all are filled.
            if (ResolvedFilled() && Table->Entry(i).Forwarder)
                bytes = ResolvedOf(i);
        } else {
            const ExportEntry entry = Table->Entry(i);
            bytes = column == TableColumn::Name ? entry.Name : entry.Forwarder.value_or("");
        }
        if (bytes.empty())
            empty.push_back(row);
        else
            keys.push_back({PrefixOf(bytes), bytes, row});
    }
    SortRows(keys, empty, Descending, TextLess, Sorted);
}

void ExportTableCommands::SortBy(std::int32_t Column) {
    if (Column < 0 || Column >= TableColumnCount || !Table)
        return;
    // Saved as table rows first, because the window's positions mean something else once Shown
    // changes.
    const std::vector<std::size_t> selected = SelectedTableRows();
    const std::optional<std::size_t> current = CurrentTableRow();
    // Has to be worked out before SortedColumn is overwritten. Choosing the same column again
    // flips the direction, and another column starts ascending.
    Descending = Column == SortedColumn && !Descending;
    SortedColumn = Column;
    Order();
    Refilter();
    Services.SetSortIndicator(SortedColumn, Descending);
    Publish(selected, current);
}

// The flags tell which texts the row has and which of them can take the fast ASCII comparison, so
// the entry is fetched only for a forwarder. The parameter Filter hides the member of the same
// name, which holds the unfolded text.
bool ExportTableCommands::Keeps(std::size_t TableIndex, const Needle& Filter) const {
    const std::uint8_t flags = Flags[TableIndex];
    if (Filter.FoundIn(Names[TableIndex], (flags & NameAscii) != 0))
        return true;
    if ((flags & Forwarded) != 0 &&
        Filter.FoundIn(*Table->Entry(TableIndex).Forwarder, (flags & ForwarderAscii) != 0))
        return true;
    if ((flags & Demangles) != 0 &&
        Filter.FoundIn(DemangledBytes(TableIndex), (flags & DemangledAscii) != 0))
        return true;
    // The column joins the filter once it is filled, so that the rows kept do not change under
    // the user while it fills but once, with the sort.
    return (flags & Forwarded) != 0 && ResolvedFilled() &&
           Filter.FoundIn(ResolvedOf(TableIndex), (flags & ResolvedAscii) != 0);
}

// Rebuilds Shown from Sorted and so takes over its order. One needle serves the whole pass.
void ExportTableCommands::Refilter() {
    if (FoldedFilter.empty()) {
        Shown = Sorted;
        return;
    }
    const Needle needle(FoldedFilter);
    Shown.clear();
    for (const std::uint32_t row : Sorted)
        if (Keeps(row, needle))
            Shown.push_back(row);
}

void ExportTableCommands::SetFilter(std::u16string_view NewFilter) {
    // An unchanged text leaves the rows and the selection untouched.
    if (NewFilter == Filter)
        return;
    const std::vector<std::size_t> selected = SelectedTableRows();
    const std::optional<std::size_t> current = CurrentTableRow();
    std::u32string folded = FoldText(NewFilter);
    // A filter that extends the last one keeps a part of the rows it kept, in the same order.
    const bool narrows = !FoldedFilter.empty() && folded.starts_with(FoldedFilter);
    Filter = Text(NewFilter);
    FoldedFilter = std::move(folded);
    if (narrows) {
        const Needle needle(FoldedFilter);
        // Compacts Shown in place. kept never passes the position being read, so no row is
        // overwritten before it is tested. Going from "cre" to "crea" tests only the rows that
        // already hold "cre".
        std::size_t kept = 0;
        for (const std::uint32_t row : Shown)
            if (Keeps(row, needle))
                Shown[kept++] = row;
        Shown.resize(kept);
    } else {
        Refilter();
    }
    Publish(selected, current);
}

// Works in two steps: with a filter set it clears the filter, and only with none does it close the
// window.
void ExportTableCommands::Escape() {
    if (Filter.empty()) {
        Services.CloseWindow();
        return;
    }
    Services.SetFilterText(Text());
    SetFilter(u"");
}

// Translates the window's positions through the present Shown, so it must be called before Shown
// is changed. Positions outside the list are dropped without an error.
std::vector<std::size_t> ExportTableCommands::SelectedTableRows() {
    std::vector<std::size_t> rows;
    for (const std::int32_t view : Services.SelectedRows())
        if (view >= 0 && view < ShownCount())
            rows.push_back(Shown[static_cast<std::size_t>(view)]);
    return rows;
}

std::optional<std::size_t> ExportTableCommands::CurrentTableRow() {
    const std::int32_t view = Services.CurrentRow();
    if (view < 0 || view >= ShownCount())
        return std::nullopt;
    return Shown[static_cast<std::size_t>(view)];
}

// Shows the present rows and restores a selection given as table rows. With Shown holding 4, 1, 3,
// table row 3 is selected at position 2, while row 2, being filtered out, loses its selection. The
// row count goes to the window first, so that the positions selected afterwards exist in its list.
void ExportTableCommands::Publish(const std::vector<std::size_t>& SelectedRows,
                                  std::optional<std::size_t> CurrentRow) {
    Services.ShowRows(ShownCount());
    std::int32_t current = -1;
    std::vector<std::int32_t> selected;
    if (!SelectedRows.empty() || CurrentRow) {
        // Where each table row is shown now, -1 where it is not.
        std::vector<std::int32_t> viewOf(Table->Size(), -1);
        for (std::size_t view = 0; view < Shown.size(); ++view)
            viewOf[Shown[view]] = static_cast<std::int32_t>(view);
        for (const std::size_t row : SelectedRows)
            if (viewOf[row] >= 0)
                selected.push_back(viewOf[row]);
        // The rows came in the order of the old view, so their new positions may be in any order.
        std::sort(selected.begin(), selected.end());
        if (CurrentRow)
            current = viewOf[*CurrentRow];
    }
    if (!selected.empty() || current >= 0)
        Services.SelectRows(selected, current);
    UpdateStatus();
    // When the current row is filtered out, current is still -1 and the details fall back to the
    // file's path.
    Services.SetDetails(DetailsText(current));
}

void ExportTableCommands::UpdateStatus() {
    Services.SetStatus(StatusText(), Path);
}

// With a filter the status reads "3 of 120 exports", otherwise "120 exports". The singular follows
// the total and not the number shown, as in "0 of 1 export".
Text ExportTableCommands::StatusText() const {
    const std::size_t total = TotalCount();
    Text status;
    if (!Filter.empty())
        status = DecimalText(ShownCount()) + u" of ";
    status += DecimalText(static_cast<std::int64_t>(total));
    status += total == 1 ? u" export" : u" exports";
    if (Table)
        if (const std::optional<RaisedError> damage = Table->Damage())
            status += u"; " + damage->Description;
    return status;
}

Text ExportTableCommands::DetailsText(std::int32_t ViewRow) const {
    // Escaped like every other line, so that a selection of the pane unescapes to the real text.
    if (ViewRow < 0)
        return Escaped(Path);
    const std::size_t row = TableRow(ViewRow);
    const ExportEntry entry = Table->Entry(row);
    const std::string_view demangled = DemangledBytes(row);
    std::optional<Resolution> resolved;
    // Resolved on the spot and not taken from Resolutions, so the details are complete even while
    // the column is still filling.
    if (entry.Forwarder)
        resolved = ResolverInUse().Resolve(*Forwarding, entry);
    Text text = ExportDetailsText(
        entry, demangled.empty() ? std::nullopt : std::optional(FromAnsi(demangled)),
        resolved ? &*resolved : nullptr, DetailsTexts::Escaped);
    if (resolved)
        text += u"\r\nSystem folder: " + Escaped(FromAnsi(PathBytes(SystemFolderUsed())));
    return text;
}

// Only for forwarded rows: the search finds a position without checking that the row is really
// there. With ForwardedRows 2, 5, 9, row 5 gives position 1 and so Resolutions[1]. The view
// returned lasts until that text is filled or the list is reassigned.
std::string_view ExportTableCommands::ResolvedOf(std::size_t TableIndex) const {
    const auto at = std::lower_bound(ForwardedRows.begin(), ForwardedRows.end(), TableIndex);
    return Resolutions[static_cast<std::size_t>(at - ForwardedRows.begin())];
}

// Built on first use and then shared by the fill, the details and the folder display, so they work
// with the same folders and module cache. Resetting Resolver is how a new ChosenFolder takes
// effect.
const ForwarderResolver& ExportTableCommands::ResolverInUse() const {
    if (!Resolver)
        Resolver.emplace(ChosenFolder ? SystemFolders::Given(*ChosenFolder)
                                      : SystemFolders::OfThisMachine(),
                         std::make_shared<ModuleCache>());
    return *Resolver;
}

std::filesystem::path ExportTableCommands::SystemFolderUsed() const {
    // The folder depends on whether the image is PE32+; with no table open, PE32+ is assumed.
    return ResolverInUse().Folders().For(Table ? Table->Facts().Pe32Plus : true);
}

// Resolves forwarders until Budget is spent and returns true while some remain, so the caller has
// to call again. The loop tests the time after the work, so even a budget of zero advances by one
// row.
bool ExportTableCommands::FillResolved(std::chrono::steady_clock::duration Budget) {
    if (!Table || ResolvedFilled())
        return false;
    const auto end = std::chrono::steady_clock::now() + Budget;
    const ForwarderResolver& resolver = ResolverInUse();
    do {
        const std::uint32_t row = ForwardedRows[FilledCount];
        // The position moves on before the resolving, so if that throws, the cell stays empty and
        // the next call takes the row after it.
        std::string& resolved = Resolutions[FilledCount++];
        resolved = ResolvedBytes(resolver.Resolve(*Forwarding, Table->Entry(row)));
        if (IsPlainAscii(resolved))
            Flags[row] = static_cast<std::uint8_t>(Flags[row] | ResolvedAscii);
    } while (!ResolvedFilled() && std::chrono::steady_clock::now() < end);
    if (!ResolvedFilled()) {
        Services.RedrawColumn(std::int32_t(TableColumn::Resolved));
        return true;
    }
    // Until now a sort on this column saw empty cells and the filter passed it over, so both are
    // redone once here. In other cases the rows cannot change and redrawing the column is enough.
    if (SortedColumn == std::int32_t(TableColumn::Resolved) || !FoldedFilter.empty()) {
        const std::vector<std::size_t> selected = SelectedTableRows();
        const std::optional<std::size_t> current = CurrentTableRow();
        Order();
        Refilter();
        Publish(selected, current);
    } else {
        Services.RedrawColumn(std::int32_t(TableColumn::Resolved));
    }
    return false;
}

void ExportTableCommands::RestartFill() {
    const std::vector<std::size_t> selected = SelectedTableRows();
    const std::optional<std::size_t> current = CurrentTableRow();
    // The new texts may not be ASCII, and a flag left over from the old ones would send them down
    // the byte comparison.
    for (const std::uint32_t row : ForwardedRows)
        Flags[row] = static_cast<std::uint8_t>(Flags[row] & ~ResolvedAscii);
    Resolutions.assign(ForwardedRows.size(), std::string());
    FilledCount = 0;
    // The column and the filter's matches in it are empty again until it is filled.
    Order();
    Refilter();
    Publish(selected, current);
    if (!ForwardedRows.empty())
        Services.StartFilling();
}

void ExportTableCommands::ChooseSystemFolder() {
    // The dialog starts at the folder in use. Cancelling it or choosing an empty path changes
    // nothing.
    const std::optional<Text> chosen = Services.ChooseFolder(SystemFolderUsed().u16string());
    if (!chosen || chosen->empty())
        return;
    ChosenFolder = NativePath(*chosen);
    // Must come before RestartFill, whose Publish may already resolve the current row for the
    // details. Without a table the choice is simply kept for the next file.
    Resolver.reset();
    if (Table)
        RestartFill();
}

void ExportTableCommands::CurrentRowChanged() {
    const std::int32_t current = Services.CurrentRow();
    // A position outside the list becomes -1, which shows the file's path; passed on as it is, one
    // past the end would make TableRow throw.
    Services.SetDetails(DetailsText(current >= 0 && current < ShownCount() ? current : -1));
}

// Needs an open table, which CopySelected checks. Rows follow the order in which Services lists
// the selection, and the header line is written even if none are selected.
std::string ExportTableCommands::SelectedTableText() const {
    std::string text;
    AppendExportTableHeader(PlatformLineEnd, text);
    for (const std::int32_t view : Services.SelectedRows())
        AppendExportTableRow(Table->Entry(TableRow(view)), PlatformLineEnd, text);
    return text;
}

std::string ExportTableCommands::SelectedNamesText() const {
    const std::string_view lineEnd = LineEndText(PlatformLineEnd);
    std::string text;
    for (const std::int32_t view : Services.SelectedRows()) {
        const ExportEntry entry = Table->Entry(TableRow(view));
        // An export without a name has no line to give.
        if (!entry.Hint)
            continue;
        // Names are escaped and written as UTF-8, each followed by a line end, the last one
        // included.
        AppendEscapedAnsiAsUtf8(entry.Name, text);
        text += lineEnd;
    }
    return text;
}

void ExportTableCommands::CopySelected() {
    // With nothing selected the clipboard keeps what it held.
    if (Table && !Services.SelectedRows().empty())
        Services.SetClipboardText(SelectedTableText());
}

void ExportTableCommands::CopySelectedNames() {
    if (Table && !Services.SelectedRows().empty())
        Services.SetClipboardText(SelectedNamesText());
}

// Meant to wrap the window's event handlers: an exception such as the out_of_range from
// CheckViewRow ends in a message box instead of leaving the event.
void ExportTableCommands::Guarded(const std::function<void()>& Handler) noexcept {
    RunShowingErrors(ApplicationTitle(), Handler, [this](const RaisedError& error) {
        Services.MsgBox(error.Description, BoxWarning, error.Source);
    });
}

} // namespace orvane
