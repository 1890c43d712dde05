// The Find command through scripted services: the two passes from the selection, the empty
// text, case, the message when nothing matches, and F3 both ways.
#include "tests/support/ScriptedServices.h"

#include "tests/support/NamedRow.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::testing {
namespace {

const std::vector<Text> Names = {u"GetValue", u"SetValue", u"Open", u"getvalueEx", u"Close"};

struct FindCase : NamedRow {
    std::vector<Text> Entries; // names; the window adds "(...)"
    std::int32_t Selected;     // before the command, -1 for none
    Text Needle;
    std::int32_t Expected; // the selection after it
    bool NotFound;         // whether "Seach text was not found!" is shown
};

class FindCommand : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindCommand, SelectsTheNextEntryContainingTheText) {
    const FindCase& row = GetParam();
    ScriptedCommands window;
    window.Fill(row.Entries);
    window.Services->SetListIndex(row.Selected);
    window.Find(row.Needle);

    ASSERT_EQ(window.Services->Prompts.size(), 1u);
    EXPECT_EQ(window.Services->Prompts[0].Prompt, u"Enter Find Text.");
    EXPECT_EQ(window.Services->Prompts[0].Title, u"DLL APIs");
    EXPECT_EQ(window.Services->Prompts[0].Default, u"");
    EXPECT_EQ(window.Services->ListIndex(), row.Expected);
    if (row.NotFound) {
        ASSERT_EQ(window.Services->Boxes.size(), 1u);
        EXPECT_EQ(window.Services->Boxes[0].Prompt, u"Seach text was not found!");
        EXPECT_EQ(window.Services->Boxes[0].Style, 48);
        EXPECT_EQ(window.Services->Boxes[0].Title, Text(u"DLL APIs"));
    } else {
        EXPECT_TRUE(window.Services->Boxes.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindCommand,
    ::testing::Values(
        FindCase{{"no_selection_searches_from_the_top"}, Names, -1, u"value", 0, false},
        FindCase{{"first_match_below_the_selection"}, Names, 0, u"value", 1, false},
        FindCase{{"wraps_to_the_top"}, Names, 3, u"value", 0, false},
        FindCase{{"only_the_selected_entry_matches"}, Names, 2, u"open", 2, false},
        FindCase{{"case_is_ignored_both_ways"}, Names, 1, u"GETVALUEEX", 3, false},
        FindCase{{"the_trailing_mark_is_searched"}, Names, 1, u"e(...", 4, false},
        FindCase{{"open_paren_matches_every_entry"}, Names, 0, u"(", 1, false},
        FindCase{{"empty_text_takes_the_next_entry"}, Names, 1, u"", 2, false},
        FindCase{{"empty_text_after_the_last_takes_the_first"}, Names, 4, u"", 0, false},
        FindCase{{"empty_text_without_selection_takes_the_first"}, Names, -1, u"", 0, false},
        FindCase{{"not_found_keeps_the_selection"}, Names, 2, u"zzz", 2, true},
        FindCase{{"not_found_without_selection"}, Names, -1, u"zzz", -1, true},
        FindCase{{"empty_list"}, {}, -1, u"value", -1, true},
        FindCase{{"empty_list_and_empty_text"}, {}, -1, u"", -1, true},
        FindCase{
            {"accented_letters_fold"}, {u"Alpha", u"Caf\u00C9Open"}, 0, u"caf\u00E9", 1, false},
        FindCase{{"kelvin_sign_folds_onto_k"}, {u"Alpha", u"\u212Aelvin"}, 0, u"KEL", 1, false},
        FindCase{
            {"needle_longer_than_every_entry"}, Names, -1, u"GetValue(...)and more", -1, true}),
    RowName);

TEST(FindCommandRepeated, StepsThroughTheMatchesAndStartsAgainFromTheTop) {
    ScriptedCommands window;
    window.Fill(Names);
    std::vector<std::int32_t> selections;
    for (int click = 0; click < 4; ++click) {
        window.Find(u"VALUE");
        selections.push_back(window.Services->ListIndex());
    }
    EXPECT_EQ(selections, (std::vector<std::int32_t>{0, 1, 3, 0}));
    // Each prompt proposes the text that the last one returned.
    EXPECT_EQ(window.Services->Prompts[1].Default, u"VALUE");
    EXPECT_TRUE(window.Services->Boxes.empty());
}

TEST(FindCommandRepeated, CancelMakesTheTextEmptyWhichMatchesTheNextEntry) {
    ScriptedCommands window;
    window.Fill(Names);
    window.Find(u"close");
    window.Find(u""); // cancelled
    window.Find(u"");
    EXPECT_EQ(window.Services->Prompts[1].Default, u"close");
    EXPECT_EQ(window.Services->Prompts[2].Default, u"");
    EXPECT_EQ(window.Services->ListIndex(), 1);
}

// Counts and indices are 32-bit: entries beyond 32,767 and 65,535 are counted, found and
// selected.
TEST(FindCommandRepeated, ReachesEntriesBeyondSixteenBits) {
    ScriptedCommands window;
    std::vector<Text> names(70'000, u"Filler");
    names.back() = u"TheLastOne";
    names[40'000] = u"Middle";
    window.Fill(names);
    ASSERT_EQ(window.Services->ListCount(), 70'000);

    window.Find(u"middle");
    EXPECT_EQ(window.Services->ListIndex(), 40'000);
    window.Find(u"thelast");
    EXPECT_EQ(window.Services->ListIndex(), 69'999);
    EXPECT_EQ(window.Services->ListText(69'999), u"TheLastOne(...)");
}

TEST(FindAgain, RepeatsTheLastFindDownwardsAndUpwardsWithoutItsPrompt) {
    ScriptedCommands window;
    window.Fill({u"GetValue", u"SetValue", u"Open", u"getvalueEx", u"Close"});
    // Nothing searched yet: F3 is the Find command, prompt and all.
    window.Services->Answers.push_back(u"value");
    window.Commands.Guarded([&] { window.Commands.FindAgain(false); });
    ASSERT_EQ(window.Services->Prompts.size(), 1u);
    EXPECT_EQ(window.Services->ListIndex(), 0);

    const auto press = [&](bool backwards) {
        window.Commands.Guarded([&] { window.Commands.FindAgain(backwards); });
        return window.Services->ListIndex();
    };
    std::vector<std::int32_t> down;
    for (int i = 0; i < 3; ++i)
        down.push_back(press(false));
    std::vector<std::int32_t> up;
    for (int i = 0; i < 4; ++i)
        up.push_back(press(true));
    EXPECT_EQ(down, (std::vector<std::int32_t>{1, 3, 0}));
    EXPECT_EQ(up, (std::vector<std::int32_t>{3, 1, 0, 3}));
    EXPECT_EQ(window.Services->Prompts.size(), 1u);
    EXPECT_TRUE(window.Services->Boxes.empty());

    window.Find(u"zzz");
    press(true);
    ASSERT_EQ(window.Services->Boxes.size(), 2u);
    EXPECT_EQ(window.Services->Boxes[1].Prompt, u"Seach text was not found!");
    EXPECT_EQ(window.Services->ListIndex(), 3);
}

TEST(FindAgain, UpwardsWithNothingSelectedStartsFromTheBottom) {
    ScriptedCommands window;
    window.Fill({u"value1", u"other", u"value2", u"other"});
    window.Find(u"value");
    window.Services->SetListIndex(-1);
    window.Commands.Guarded([&] { window.Commands.FindAgain(true); });
    EXPECT_EQ(window.Services->ListIndex(), 2);
}

} // namespace
} // namespace orvane::testing
