#include "commands/ViewAPIsCommands.h"

#include "commands/AppTitle.h"
#include "commands/DecimalText.h"
#include "commands/DisplayedEntry.h"
#include "commands/EntryStore.h"
#include "commands/ErrorSpan.h"
#include "commands/ExportDetails.h"
#include "commands/ProgramUsage.h"
#include "commands/TypedPath.h"
#include "common/Escaping.h"
#include "common/Utf8.h"
#include "demangle/Demangle.h"
#include "enumeration/ExportTableReader.h"
#include "enumeration/ImageFile.h"
#include "report/ExportTableText.h"

namespace orvane {
namespace {

// An entry's name: the entry without the mark that follows each name.
std::u16string_view WithoutMark(std::u16string_view entry) {
    if (entry.ends_with(EntryMark))
        entry.remove_suffix(EntryMark.size());
    return entry;
}

} // namespace

const Text& AboutText() {
    static const Text text = u"Version " + ProgramVersion() + u"\r\n\r\n" +
                             u"Copyright 2026 the Orvane developers" + u"\r\n\r\n" +
                             u"You may use this program freely and pass it on unchanged." +
                             u"\r\n" + u"It comes as it is, with no warranty of any kind." +
                             u"\r\n\r\n" + u"https://orvane.example.org";
    return text;
}

ViewAPIsCommands::ViewAPIsCommands(WindowServices& Services, PathInfoFactory MakePathInfo)
    : Services(Services), MakePathInfo(std::move(MakePathInfo)) {
    Form_Initialize();
}

void ViewAPIsCommands::Form_Initialize() {
    DllFile.GotAPI = [this](Text& Name, Bool16& ContinueEnum) {
        DllFile_GotApi(Name, ContinueEnum);
    };
}

void ViewAPIsCommands::DllFile_GotApi(Text& Name, Bool16& ContinueEnum) {
    Entries.Append(Name, EntryMark);
    ContinueEnum = TrueBool;
}

void ViewAPIsCommands::BeginListing() {
    // The list lets go of the entries before they change.
    Services.ListClear();
    Entries.Clear();
}

void ViewAPIsCommands::EndListing() {
    try {
        Services.ListShow(Entries);
    } catch (...) {
        // A list that could not take the batch holds none of it: neither do the commands.
        Entries.Clear();
        throw;
    }
}

void ViewAPIsCommands::cmdViewAPIs_Click() {
    if (LastDllPath.empty()) {
        if (!PathInfo)
            PathInfo.emplace(MakePathInfo());
        LastDllPath = PathInfo->SystemDir() + u"shell32.dll";
    }
    // The text stays as typed for the next prompt; the file it names is listed.
    LastDllPath = Services.InputBox(u"Enter DLL file.", u"DLL APIs", LastDllPath);
    ListPath(PathFromTyped(LastDllPath));
}

void ViewAPIsCommands::OpenPath(const Text& Path) {
    LastDllPath = Path;
    ListPath(Path);
}

void ViewAPIsCommands::ChooseAndOpen() {
    // The folder of the last path as the file layer reads it, quotes around it left out.
    if (const std::optional<Text> chosen =
            Services.ChooseFile(ImageFile::FolderOf(PathFromTyped(LastDllPath))))
        OpenPath(*chosen);
}

void ViewAPIsCommands::ListPath(const Text& Path) {
    // The details of this listing are read from this file when first asked for.
    ListedPath = Path;
    Table.reset();
    Resolver.reset();
    ErrorSpan span(ApplicationTitle());
    span.Run([this] { BeginListing(); });
    span.Run([this] { DllFile.EnumAPIs(ListedPath); });
    ListedWhole = !span.LastError();
    // The entries reported before an error are shown too, before the box that tells of it.
    span.Run([this] { EndListing(); });
    if (const std::optional<RaisedError>& error = span.LastError())
        Services.MsgBox(error->Description, BoxWarningForeground, u"API call: " + error->Source);

    Services.SetCaption(ApplicationTitle() + u" " + DecimalText(Entries.Count()) + u" Api's");
    // The keys act on the list again, whatever button or box had the focus.
    Services.FocusList();
}

void ViewAPIsCommands::cmdFind_Click() {
    LastFindText = Services.InputBox(u"Enter Find Text.", u"DLL APIs", LastFindText);
    Searched = true;
    SearchFrom(Services.ListIndex(), false);
}

void ViewAPIsCommands::FindAgain(bool Backwards) {
    if (!Searched) {
        cmdFind_Click();
        return;
    }
    SearchFrom(Services.ListIndex(), Backwards);
}

void ViewAPIsCommands::SearchFrom(std::int32_t selected, bool Backwards) {
    const std::int32_t count = Services.ListCount();
    // The last match in First..Last: each search goes on after the match before it, so the
    // searches together cross the range once.
    const auto lastMatch = [&](std::int32_t first, std::int32_t last) {
        std::int32_t found = -1;
        for (std::int32_t at = first;; at = found + 1) {
            const std::int32_t hit = Services.ListFind(LastFindText, at, last);
            if (hit < 0)
                return found;
            found = hit;
        }
    };
    std::int32_t found = -1;
    if (!Backwards) {
        found = Services.ListFind(LastFindText, selected + 1, count - 1);
        if (found < 0)
            found = Services.ListFind(LastFindText, 0, selected);
    } else {
        // Upwards from the selection, then on from the bottom; with none selected, from the
        // bottom.
        found = lastMatch(0, selected - 1);
        if (found < 0)
            found = lastMatch(selected < 0 ? 0 : selected, count - 1);
    }
    if (found >= 0) {
        Services.SetListIndex(found);
        return;
    }
    Services.MsgBox(u"Seach text was not found!", BoxWarning, Text(u"DLL APIs"));
}

const ExportTable& ViewAPIsCommands::ListedTable() {
    if (!Table)
        Table = std::make_shared<const ExportTable>(ReadExportTable(ListedPath));
    return *Table;
}

std::optional<ExportEntry> ViewAPIsCommands::ListedExport(std::int32_t Index) {
    const ExportTable& table = ListedTable();
    const std::optional<ExportEntry> entry = table.Named(static_cast<std::uint32_t>(Index));
    // The entry must still be this name, and a listing that ran to its end must still be all
    // of the file's names.
    bool same = entry && ExportText(entry->Name) + Text(EntryMark) == Services.ListText(Index);
    if (same && ListedWhole)
        same = table.Error.empty() &&
               table.ReportedNameCount() == static_cast<std::size_t>(Services.ListCount());
    if (same)
        return entry;
    ReportChangedFile();
    return std::nullopt;
}

void ViewAPIsCommands::ReportChangedFile() {
    Services.MsgBox(u"The file has changed since it was listed, and its names no longer match "
                    u"the list. Open it again to see its details.",
                    BoxWarning, std::nullopt);
}

void ViewAPIsCommands::ShowDetails() {
    const std::int32_t selected = Services.ListIndex();
    if (selected < 0)
        return;
    const std::optional<ExportEntry> entry = ListedExport(selected);
    if (!entry)
        return;
    const Text name = ExportText(entry->Name);
    std::optional<Resolution> resolved;
    if (entry->Forwarder) {
        if (!Resolver)
            Resolver.emplace(SystemFolders::OfThisMachine(), std::make_shared<ModuleCache>());
        resolved =
            Resolver->Resolve(NativePath(ListedPath), ListedTable().Facts().Pe32Plus, *entry);
    }
    // Each text from the file escaped once, as the list draws the name, so that every line of
    // the box is escaped whole and a selection of it unescapes to the real text.
    const Text shown = ExportDetailsText(*entry, Demangle(name), resolved ? &*resolved : nullptr,
                                         DetailsTexts::Escaped);
    Services.DetailsBox(shown, DisplayedEntry(name));
}

void ViewAPIsCommands::ShowFileSummary() {
    if (ListedPath.empty())
        return;
    Services.MsgBox(FileSummaryText(ListedPath, ListedTable()), BoxPlain, Text(u"About This File"));
}

namespace {

// Where the named export lies in the table's ordinal order: among the rows of its ordinal, the
// one with its hint.
std::optional<std::size_t> RowOf(const ExportTable& table, const ExportEntry& named) {
    std::size_t first = 0;
    std::size_t count = table.Size();
    while (count > 0) {
        const std::size_t half = count / 2;
        if (table.Entry(first + half).Ordinal < named.Ordinal) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    for (std::size_t row = first; row < table.Size(); ++row) {
        const ExportEntry entry = table.Entry(row);
        if (entry.Ordinal != named.Ordinal)
            break;
        if (entry.Hint == named.Hint)
            return row;
    }
    return std::nullopt;
}

} // namespace

void ViewAPIsCommands::OpenExportTable() {
    ExportTableRequest request;
    // A listing that stopped before its first entry found no table to show.
    if (!ListedPath.empty() && (ListedWhole || Entries.Count() > 0)) {
        const ExportTable& table = ListedTable();
        if (const std::int32_t selected = Services.ListIndex(); selected >= 0) {
            const std::optional<ExportEntry> entry = ListedExport(selected);
            if (!entry)
                return;
            request.SelectedRow = RowOf(table, *entry);
        } else if (ListedWhole &&
                   (!table.Error.empty() ||
                    table.ReportedNameCount() != static_cast<std::size_t>(Entries.Count()))) {
            // With no entry to compare, a whole listing must still be all of the file's names.
            ReportChangedFile();
            return;
        }
        request.Path = ListedPath;
        request.Table = Table;
    }
    Services.OpenExportTable(request);
}

void ViewAPIsCommands::CopySelectedName() {
    const std::int32_t selected = Services.ListIndex();
    if (selected < 0)
        return;
    Services.SetClipboardText(ToUtf8(WithoutMark(Services.ListText(selected))));
}

void ViewAPIsCommands::CopyAllNames() {
    const std::string_view lineEnd = LineEndText(PlatformLineEnd);
    std::string names;
    std::string name;
    // The entries read where the list keeps them, with no copy of each made.
    const EntryStore& entries = Services.ListEntries();
    for (std::int32_t i = 0; i < entries.Count(); ++i) {
        name.clear();
        AppendUtf8(WithoutMark(entries.At(i)), name);
        AppendEscapedBytes(name, names);
        names += lineEnd;
    }
    Services.SetClipboardText(std::move(names));
}

void ViewAPIsCommands::CopyTable() {
    if (ListedPath.empty())
        return;
    Services.SetClipboardText(ExportTableUtf8(ListedTable(), PlatformLineEnd));
}

void ViewAPIsCommands::imgBanner_Click() {
    Services.MsgBox(AboutText(), BoxPlain, std::nullopt);
}

void ViewAPIsCommands::Guarded(void (ViewAPIsCommands::*Handler)()) noexcept {
    Guarded([this, Handler] { (this->*Handler)(); });
}

void ViewAPIsCommands::Guarded(const std::function<void()>& Handler) noexcept {
    RunShowingErrors(ApplicationTitle(), Handler, [this](const RaisedError& error) {
        Services.MsgBox(error.Description, BoxWarning, error.Source);
    });
}

} // namespace orvane
