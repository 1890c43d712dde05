// Window services with no toolkit at all: scripted dialogs, the list as the entries it was shown
// (read and searched by WindowServices itself), and the caption in a text. The commands' tests run
// over these once, for both windows.
#pragma once

#include "commands/EntryStore.h"
#include "commands/ViewAPIsCommands.h"
#include "commands/WindowLayout.h"
#include "commands/WindowServices.h"
#include "common/Utf8.h"
#include "tests/support/ScriptedDialogs.h"

#include <string>
#include <utility>
#include <vector>

namespace orvane::testing {

class ScriptedServices : public WindowServices, public ScriptedDialogs {
public:
    Text InputBox(const Text& Prompt, const Text& Title, const Text& Default) override {
        return AnswerPrompt(Prompt, Title, Default);
    }
    void MsgBox(const Text& Prompt, std::int32_t Style, const std::optional<Text>& Title) override {
        RecordBox(Prompt, Style, Title, Caption);
        ListCountsBehindBoxes.push_back(ListCount());
    }

    void ListClear() override {
        Shown = nullptr;
        Selected = -1;
    }
    void ListShow(const EntryStore& Entries) override {
        Shown = &Entries;
        ++Batches;
    }
    const EntryStore& ListEntries() override { return Shown != nullptr ? *Shown : None; }
    std::int32_t ListIndex() override { return Selected; }
    void SetListIndex(std::int32_t Index) override {
        if (Index != -1)
            CheckEntryIndex(Index, ListCount());
        Selected = Index;
    }

    void FocusList() override { ++ListFocused; }
    void SetCaption(const Text& NewCaption) override { Caption = NewCaption; }

    void SetClipboardText(std::string Utf8Text) override { Clipboard = FromUtf8(Utf8Text); }
    std::optional<Text> ChooseFile(const Text& StartFolder) override {
        FileDialogFolders.push_back(StartFolder);
        return FileDialogAnswer;
    }
    void OpenExportTable(const ExportTableRequest& Request) override {
        TableRequests.push_back(Request);
    }

    std::vector<Text> Entries() {
        const EntryStore& shown = ListEntries();
        std::vector<Text> entries;
        for (std::int32_t i = 0; i < shown.Count(); ++i)
            entries.emplace_back(shown.At(i));
        return entries;
    }

    Text Caption = WindowCaption; // as a new window has it
    std::optional<Text> Clipboard;
    std::optional<Text> FileDialogAnswer;            // what the file dialog gives
    std::vector<Text> FileDialogFolders;             // where each one started
    std::vector<ExportTableRequest> TableRequests;   // the export table windows asked for
    std::vector<std::int32_t> ListCountsBehindBoxes; // the list's count as each box showed
    int Batches = 0;
    int ListFocused = 0; // how many times the list was given the focus // how many times the list
                         // was shown entries

private:
    const EntryStore* Shown = nullptr;
    const EntryStore None;
    std::int32_t Selected = -1;
};

// The commands over scripted services, clicked as a toolkit's controls click them. The folders
// are the real platform's unless the test makes its own.
class ScriptedCommands {
public:
    ScriptedCommands() = default;
    explicit ScriptedCommands(ViewAPIsCommands::PathInfoFactory MakePathInfo)
        : Commands(Scripted, std::move(MakePathInfo)) {}

    void Open(const Text& answer) {
        Services->Answers.push_back(answer);
        Commands.Guarded(&ViewAPIsCommands::cmdViewAPIs_Click);
    }
    void Find(const Text& answer) {
        Services->Answers.push_back(answer);
        Commands.Guarded(&ViewAPIsCommands::cmdFind_Click);
    }
    // A listing of these names, as the enumerator would report them.
    void Fill(const std::vector<Text>& names) {
        Commands.BeginListing();
        for (Text name : names) {
            Bool16 go = TrueBool;
            Commands.DllFile_GotApi(name, go);
        }
        Commands.EndListing();
    }
    std::vector<Text> Entries() const { return Services->Entries(); }

    ScriptedServices Scripted;
    ScriptedServices* const Services = &Scripted;
    ViewAPIsCommands Commands{Scripted, [] { return FilePathInfo(); }};
};

} // namespace orvane::testing
