// Window services with no toolkit at all: scripted dialogs, the list in an EntryStore (read and
// searched by WindowServices itself), and the caption in a text. The commands' tests run over these
// once, for both windows.
#pragma once

#include "commands/EntryStore.h"
#include "commands/ViewAPIsCommands.h"
#include "commands/WindowLayout.h"
#include "commands/WindowServices.h"
#include "common/Utf8.h"
#include "tests/support/ScriptedDialogs.h"

#include <string>
#include <vector>

namespace orvane::testing {

class ScriptedServices : public WindowServices, public ScriptedDialogs {
public:
    Text InputBox(const Text& Prompt, const Text& Title, const Text& Default) override {
        return AnswerPrompt(Prompt, Title, Default);
    }
    void MsgBox(const Text& Prompt, std::int32_t Style, const std::optional<Text>& Title) override {
        RecordBox(Prompt, Style, Title, Caption);
    }

    void ListClear() override {
        Store.Clear();
        Selected = -1;
    }
    void ListAddItem(std::u16string_view Item, std::u16string_view Suffix) override {
        Store.Append(Item, Suffix);
    }
    const EntryStore& ListEntries() override { return Store; }
    std::int32_t ListIndex() override { return Selected; }
    void SetListIndex(std::int32_t Index) override {
        if (Index != -1)
            CheckEntryIndex(Index, Store.Count());
        Selected = Index;
    }

    void SetCaption(const Text& NewCaption) override { Caption = NewCaption; }

    void SetClipboardText(std::string Utf8Text) override { Clipboard = FromUtf8(Utf8Text); }
    std::optional<Text> ChooseFile(const Text& StartFolder) override {
        FileDialogFolders.push_back(StartFolder);
        return FileDialogAnswer;
    }

    std::vector<Text> Entries() const {
        std::vector<Text> entries;
        for (std::int32_t i = 0; i < Store.Count(); ++i)
            entries.emplace_back(Store.At(i));
        return entries;
    }

    Text Caption = WindowCaption; // as a new window has it
    std::optional<Text> Clipboard;
    std::optional<Text> FileDialogAnswer; // what the file dialog gives
    std::vector<Text> FileDialogFolders;  // where each one started

private:
    EntryStore Store;
    std::int32_t Selected = -1;
};

// The commands over scripted services, clicked as a toolkit's controls click them.
class ScriptedCommands {
public:
    void Open(const Text& answer) {
        Services->Answers.push_back(answer);
        Commands.Guarded(&ViewAPIsCommands::cmdViewAPIs_Click);
    }
    void Find(const Text& answer) {
        Services->Answers.push_back(answer);
        Commands.Guarded(&ViewAPIsCommands::cmdFind_Click);
    }
    void Fill(const std::vector<Text>& names) {
        for (Text name : names) {
            Bool16 go = TrueBool;
            Commands.DllFile_GotApi(name, go);
        }
    }
    std::vector<Text> Entries() const { return Services->Entries(); }

    ScriptedServices Scripted;
    ScriptedServices* const Services = &Scripted;
    ViewAPIsCommands Commands{Scripted};
};

} // namespace orvane::testing
