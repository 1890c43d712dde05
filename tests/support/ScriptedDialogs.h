// Prompts answered from a script and message boxes recorded instead of shown, for any window
// services a test puts them into: the commands can then be driven without dialogs.
#pragma once

#include "common/RaisedError.h"
#include "common/Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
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

class ScriptedDialogs {
public:
    // Records the prompt and gives the script's next answer.
    Text AnswerPrompt(const Text& Prompt, const Text& Title, const Text& Default) {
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

    void RecordBox(const Text& Prompt, std::int32_t Style, const std::optional<Text>& Title,
                   const Text& CaptionMeanwhile) {
        Boxes.push_back({Prompt, Style, Title, CaptionMeanwhile});
    }

    std::deque<Text> Answers;
    std::vector<PromptShown> Prompts;
    std::vector<BoxShown> Boxes;
    std::optional<RaisedError> RaiseFromPrompt;
};

} // namespace orvane::testing
