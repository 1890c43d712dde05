// The Qt window with its real services but scripted dialogs, for the tests of what the Qt
// window itself does.
#pragma once

#include "tests/support/ScriptedDialogs.h"
#include "tests/window/FindControl.h"
#include "window/ApiListBox.h"
#include "window/QtText.h"
#include "window/QtWindowServices.h"
#include "window/frmViewAPIs.h"

#include <QAbstractItemModel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace orvane::testing {

// The real Qt services with scripted dialogs.
class ScriptedQtServices : public QtWindowServices, public ScriptedDialogs {
public:
    ScriptedQtServices(QWidget& window, ApiListBox& list)
        : QtWindowServices(window, list), Shown(window) {}

    Text InputBox(const Text& Prompt, const Text& Title, const Text& Default) override {
        return AnswerPrompt(Prompt, Title, Default);
    }
    void MsgBox(const Text& Prompt, std::int32_t Style, const std::optional<Text>& Title) override {
        RecordBox(Prompt, Style, Title, Caption());
    }

    Text Caption() const { return FromQString(Shown.windowTitle()); }

private:
    const QWidget& Shown;
};

// A window whose services are scripted, with helpers to click its commands.
class ScriptedWindow {
public:
    ScriptedWindow()
        : Window([this](QWidget& window, ApiListBox& list) {
              auto services = std::make_unique<ScriptedQtServices>(window, list);
              Services = services.get();
              return services;
          }) {}

    void Open(const Text& answer) {
        Services->Answers.push_back(answer);
        Button("cmdViewAPIs").click();
    }
    void Find(const Text& answer) {
        Services->Answers.push_back(answer);
        Button("cmdFind").click();
    }
    // A listing of these names, as the enumerator would report them.
    void Fill(const std::vector<Text>& names) {
        ViewAPIsCommands& commands = Window.Behaviour();
        commands.BeginListing();
        for (Text name : names) {
            Bool16 go = TrueBool;
            commands.DllFile_GotApi(name, go);
        }
        commands.EndListing();
    }

    // A missing control throws, which fails the test cleanly instead of crashing it.
    QPushButton& Button(const char* name) { return FindControl<QPushButton>(Window, name); }
    ApiListBox& List() { return FindControl<ApiListBox>(Window, "lstAPIs"); }

    // The entries as the view's model shows them.
    std::vector<Text> Entries() {
        const QAbstractItemModel& model = *List().model();
        std::vector<Text> entries;
        for (int row = 0; row < model.rowCount(); ++row)
            entries.push_back(FromQString(model.data(model.index(row, 0)).toString()));
        return entries;
    }

    ScriptedQtServices* Services = nullptr;
    frmViewAPIs Window;
};

} // namespace orvane::testing
