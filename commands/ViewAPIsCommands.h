// The main window's behaviour, the same for every toolkit: its creation, the Open and Find
// commands, the banner's about box and the enumerator's event. It talks only to
// WindowServices; each toolkit's window owns one and calls it from its controls' events.
#pragma once

#include "commands/WindowServices.h"
#include "common/Bool16.h"
#include "common/Text.h"
#include "enumeration/ApiEnumeration.h"
#include "enumeration/ExportTable.h"
#include "folders/FilePathInfo.h"
#include "resolution/ForwarderResolver.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

namespace orvane {

class ViewAPIsCommands {
public:
    // Makes the folder locator, the first time a command needs it.
    using PathInfoFactory = std::function<FilePathInfo()>;

    // Services must outlive the commands. Runs the window's initialisation.
    ViewAPIsCommands(WindowServices& Services, PathInfoFactory MakePathInfo);
    ViewAPIsCommands(const ViewAPIsCommands&) = delete;
    ViewAPIsCommands& operator=(const ViewAPIsCommands&) = delete;

    // The controls' events. A toolkit calls them through Guarded.
    void cmdViewAPIs_Click();
    void cmdFind_Click();
    void imgBanner_Click();
    void DllFile_GotApi(Text& Name, Bool16& ContinueEnum);

    // A listing: BeginListing empties the list, each name the enumerator reports becomes an
    // entry of the commands' own, and EndListing hands the whole batch to the list at once.
    void BeginListing();
    void EndListing();

    // Lists the file at Path as if it had been typed into the Open prompt and confirmed: a path
    // given on the command line, dropped on the window or chosen in a file dialog.
    void OpenPath(const Text& Path);
    // The system's file dialog, starting in the folder of LastDllPath; the chosen file is listed
    // as a dropped one is.
    void ChooseAndOpen();

    // The selected entry's export in a message box titled with its name: its demangled form,
    // ordinal, hint, and address or forwarder. Read from the listed file when first asked for
    // after a listing; a file that has changed since is reported rather than shown.
    void ShowDetails();
    // The listed file's facts and the counts of its exports.
    void ShowFileSummary();
    // An export table window for the listed file, with the selected entry's row selected; the
    // same check as ShowDetails first. With no file listed, the window asks for one.
    void OpenExportTable();

    // The selected entry's name, without the mark; every listed name, one a line; the whole
    // export table as tab-separated text. On the clipboard.
    void CopySelectedName();
    void CopyAllNames();
    void CopyTable();

    // Repeats the last Find without its prompt, downwards or upwards; with nothing searched
    // yet, it is the Find command itself.
    void FindAgain(bool Backwards);
    // The same as events for Guarded to run (F3 and Shift+F3).
    void FindNext() { FindAgain(false); }
    void FindPrevious() { FindAgain(true); }

    // Runs an event's handler; an error that escapes it is shown in a message box instead of
    // reaching the toolkit, which cannot carry an exception out of an event.
    void Guarded(void (ViewAPIsCommands::*Handler)()) noexcept;
    void Guarded(const std::function<void()>& Handler) noexcept;

private:
    void Form_Initialize();
    // Clears the list, lists the file at Path, shows what went wrong and sets the caption.
    void ListPath(const Text& Path);
    // The export table of the listed file, read when first needed after each listing.
    const ExportTable& ListedTable();
    // The export behind the list's entry at Index, or nothing (and a box saying why) when the
    // listed file no longer holds what the list shows.
    std::optional<ExportEntry> ListedExport(std::int32_t Index);
    void ReportChangedFile();
    void SearchFrom(std::int32_t Selected, bool Backwards);

    WindowServices& Services;
    ApiEnumeration DllFile;
    PathInfoFactory MakePathInfo;
    std::optional<FilePathInfo> PathInfo;
    // The entries of the last listing, which the list shows.
    EntryStore Entries;
    Text LastDllPath;
    Text LastFindText;
    bool Searched = false;

    // What the last listing listed, and whether it ran to the end without an error.
    Text ListedPath;
    bool ListedWhole = false;
    std::shared_ptr<const ExportTable> Table;
    // Where the details box's forwarders lead: the modules they name, read once per listing.
    std::optional<ForwarderResolver> Resolver;
};

// The about box's text: the version, the rights, the terms of use and the web address, joined
// by CR LF.
const Text& AboutText();

// What follows each name in the list.
inline constexpr std::u16string_view EntryMark = u"(...)";

} // namespace orvane
