// The real Qt services with the prompts answered from a script and the message boxes recorded
// instead of shown, so the window's commands can be driven without dialogs.
#pragma once

#include "common/RaisedError.h"
#include "tests/window/FindControl.h"
#include "window/ApiListBox.h"
#include "window/QtText.h"
#include "window/QtWindowServices.h"
#include "window/frmViewAPIs.h"

#include <QAbstractItemModel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace orvane::testing {

struct PromptShown {
    Text Prompt;
    Text Title;
    Text Default;
};

struct BoxShown {
    Text Prompt;
    std::int32_t Style;
    std::optional<Text> Title;
    Text CaptionMeanwhile; // the window's caption while the box was open
};

class ScriptedServices : public QtWindowServices {
public:
    ScriptedServices(QWidget& window, ApiListBox& list)
        : QtWindowServices(window, list), Shown(window) {}

    Text InputBox(const Text& Prompt, const Text& Title, const Text& Default) override {
        Prompts.push_back({Prompt, Title, Default});
        if (RaiseFromPrompt)
            throw *RaiseFromPrompt;
        if (Answers.empty()) {
            ADD_FAILURE() << "a prompt that the script does not answer";
            return {};
        }
        Text answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    void MsgBox(const Text& Prompt, std::int32_t Style, const std::optional<Text>& Title) override {
        Boxes.push_back({Prompt, Style, Title, Caption()});
    }

    Text Caption() const { return FromQString(Shown.windowTitle()); }

    std::deque<Text> Answers;
    std::vector<PromptShown> Prompts;
    std::vector<BoxShown> Boxes;
    std::optional<RaisedError> RaiseFromPrompt;

private:
    const QWidget& Shown;
};

// A window whose services are scripted, with helpers to click its commands.
class ScriptedWindow {
public:
    ScriptedWindow()
        : Window([this](QWidget& window, ApiListBox& list) {
              auto services = std::make_unique<ScriptedServices>(window, list);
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
    void Fill(const std::vector<Text>& names) {
        for (Text name : names) {
            Bool16 go = TrueBool;
            Window.DllFile_GotApi(name, go);
        }
    }

    // A missing control throws, which fails the test cleanly instead of crashing it.
    QPushButton& Button(const char* name) { return FindControl<QPushButton>(Window, name); }
    ApiListBox& List() { return FindControl<ApiListBox>(Window, "lstAPIs"); }

    // The entries as the view's model shows them.
    std::vector<Text> Entries() {
        List().Count(); // hands pending rows to the view
        const QAbstractItemModel& model = *List().model();
        std::vector<Text> entries;
        for (int row = 0; row < model.rowCount(); ++row)
            entries.push_back(FromQString(model.data(model.index(row, 0)).toString()));
        return entries;
    }

    ScriptedServices* Services = nullptr;
    frmViewAPIs Window;
};

} // namespace orvane::testing
