// The window toolkit services that the window's commands rely on. The commands talk only to
// this interface, so each toolkit supplies its own and tests can answer prompts and read boxes.
#pragma once

#include "commands/EntrySearch.h"
#include "commands/EntryStore.h"
#include "common/Text.h"
#include "enumeration/ExportTable.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// Message box styles.
inline constexpr std::int32_t BoxPlain = 0;    // OK button, no icon
inline constexpr std::int32_t BoxWarning = 48; // OK button, warning icon
inline constexpr std::int32_t BoxForeground = 65536;
inline constexpr std::int32_t BoxWarningForeground = BoxWarning | BoxForeground; // 65584

// What an export table window opens with: the file the main window listed, its table as read
// already, and the row of the selected entry in the table's ordinal order. Without a path (no
// listing, or one that found no image) the window asks for a file itself.
struct ExportTableRequest {
    Text Path;
    std::shared_ptr<const ExportTable> Table;
    std::optional<std::size_t> SelectedRow;
};

class WindowServices {
public:
    virtual ~WindowServices() = default;

    // Modal prompt: the text in the entry field when confirmed, the empty text when cancelled.
    virtual Text InputBox(const Text& Prompt, const Text& Title, const Text& Default) = 0;
    // Modal message box; returns when the user closes it. Without a title it bears the
    // application title.
    virtual void MsgBox(const Text& Prompt, std::int32_t Style,
                        const std::optional<Text>& Title) = 0;

    // The list box. Counts and indices are 32-bit: an image can export 65,535 names and more.
    // Empties the list; it lets go of the entries it was shown.
    virtual void ListClear() = 0;
    // Shows Entries, the whole of a listing, in the empty list at once. Entries stays
    // unchanged and alive until the next ListClear, and the list may read it until then.
    virtual void ListShow(const EntryStore& Entries) = 0;
    // The entries the list shows: the last ones shown, none after ListClear.
    virtual const EntryStore& ListEntries() = 0;
    // The selected entry, -1 when none is selected.
    virtual std::int32_t ListIndex() = 0;
    // Selects the entry and scrolls it into view, back to its start if the list was scrolled
    // sideways; -1 clears the selection.
    virtual void SetListIndex(std::int32_t Index) = 0;
    // Gives the list the keyboard focus.
    virtual void FocusList() = 0;

    std::int32_t ListCount() { return ListEntries().Count(); }
    Text ListText(std::int32_t Index) {
        const EntryStore& entries = ListEntries();
        CheckEntryIndex(Index, entries.Count());
        return Text(entries.At(Index));
    }
    // The first index in First..Last whose entry contains Needle, compared without regard to
    // case; -1 when none does. The empty needle is contained in every entry.
    std::int32_t ListFind(std::u16string_view Needle, std::int32_t First, std::int32_t Last) {
        return FindEntry(ListEntries(), Needle, First, Last);
    }

    virtual void SetCaption(const Text& Caption) = 0;

    // Puts a text, in UTF-8, on the system's clipboard in place of what it held. UTF-8 is half
    // the size of UTF-16 for a table of many megabytes and what X11 and Wayland carry; taken
    // by value, so that a toolkit may keep it as it is until somebody pastes.
    virtual void SetClipboardText(std::string Utf8Text) = 0;
    // The system's own dialog for choosing a file to open, starting in StartFolder (empty: the
    // system's choice): the chosen path, or nothing when the user cancels.
    virtual std::optional<Text> ChooseFile(const Text& StartFolder) = 0;

    // Opens a new export table window, modeless, beside the main window.
    virtual void OpenExportTable(const ExportTableRequest& Request) = 0;
};

} // namespace orvane
