// The widest entry, found by measuring the entries estimated widest only: exact where the
// estimate is near enough, and few measurements on a big list.
#include "commands/WidestEntry.h"
#include "commands/DisplayedEntry.h"
#include "commands/EntryStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orvane {
namespace {

// A font where W is ten pixels wide and every other character one.
struct CountingMeasure {
    std::int32_t operator()(std::u16string_view entry) {
        ++*Calls;
        std::int32_t width = 0;
        for (char16_t c : entry)
            width += c == u'W' ? 10 : 1;
        return width;
    }
    int* Calls;
};

// A store filled with Entries; EntryStore is neither copied nor moved.
struct FilledStore : EntryStore {
    explicit FilledStore(const std::vector<std::u16string>& entries) {
        for (const auto& entry : entries)
            Append(entry);
    }
};

// The same font's advances, summed over the entry as drawn: exact for this font.
std::int64_t DrawnAdvances(std::u16string_view entry) {
    std::int64_t width = 0;
    for (char16_t c : DisplayedEntry(entry))
        width += (c == u'W' ? 10 : 1) * EntryAdvances::UnitsPerPixel;
    return width;
}

// Its table: each ASCII character's advance as drawn, and the sum for entries beyond ASCII.
EntryAdvances FontAdvances() {
    EntryAdvances advances;
    for (char16_t c = 0; c < advances.Ascii.size(); ++c)
        advances.Ascii[c] = static_cast<std::int32_t>(DrawnAdvances(std::u16string_view(&c, 1)));
    advances.BeyondAscii = DrawnAdvances;
    return advances;
}

const EntryAdvances Advances = FontAdvances();

constexpr double Slack = 0.05;

TEST(WidestEntry, AShorterEntryOfWideCharactersWinsOverALongerNarrowOne) {
    int calls = 0;
    const FilledStore store({u"iiiiiiiiiiii", u"a", u"WWW", u"iiiii"});
    EXPECT_EQ(WidestEntryWidth(store, CountingMeasure{&calls}, Advances, Slack), 30);
}

TEST(WidestEntry, StopsOnceNoOtherEntryCanBeWider) {
    std::vector<std::u16string> entries(65'535, u"short");
    entries[40'000] = std::u16string(200, u'x');
    int calls = 0;
    const FilledStore store(entries);
    EXPECT_EQ(WidestEntryWidth(store, CountingMeasure{&calls}, Advances, Slack), 200);
    // The long one alone: the next is estimated at five pixels.
    EXPECT_EQ(calls, 1);
}

// All of one length, the widest far past the first 64: chosen by its advances, not its length.
TEST(WidestEntry, TheWidestOfEntriesOfOneLengthIsFound) {
    std::vector<std::u16string> entries(1'000, u"iiiiiiiiii");
    entries[900] = u"WWWWWWWWWW";
    int calls = 0;
    const FilledStore store(entries);
    EXPECT_EQ(WidestEntryWidth(store, CountingMeasure{&calls}, Advances, Slack), 100);
    EXPECT_EQ(calls, 1);
}

// Kerning makes an entry estimated narrower wider once measured: it is still measured.
TEST(WidestEntry, AnEntryWiderThanEstimatedWithinTheSlackIsMeasured) {
    // Estimated at 100 and 98 pixels.
    const std::u16string hundred(10, u'W');
    const std::u16string ninetyEight = std::u16string(9, u'W') + std::u16string(8, u'i');
    const FilledStore store({hundred, ninetyEight});
    const auto measure = [&](std::u16string_view entry) { return entry == hundred ? 100 : 103; };
    EXPECT_EQ(WidestEntryWidth(store, measure, Advances, Slack), 103);
}

// Entries are drawn escaped: two bidirectional overrides take sixteen characters, more than
// ten plain ones, and are measured first.
TEST(WidestEntry, AnEntryWidestOnceEscapedIsMeasuredFirst) {
    int calls = 0;
    const FilledStore store({std::u16string(10, u'i'), u"\u202E\u202E"});
    const auto drawnLength = [&calls](std::u16string_view entry) {
        ++calls;
        return static_cast<std::int32_t>(DisplayedEntry(entry).size());
    };
    EXPECT_EQ(WidestEntryWidth(store, drawnLength, Advances, Slack, 1), 16);
    EXPECT_EQ(calls, 1);
}

// Entries that start alike, as sorted names do, differ in a block of eight, in the last few
// characters or in length only: each is estimated whole, so the one measured first is widest.
TEST(WidestEntry, EntriesThatStartAlikeAreEstimatedWhole) {
    const std::vector<std::vector<std::u16string>> cases = {
        {u"iiiiiiiiiiii", u"iiiiiiiiWiii", u"iiiiiiiiiiii"},
        {u"iiiiiiiii", u"iiiiiiiiW", u"iiiiiiiii"},
        {u"iiiiiiii", u"iiiiiiiiWW", u"iiiiiiii"},
        {u"iiiiWiiii", u"iiii\\", u"iiiiWiiiW"},
        {u"iiiiiiii\u00E9", u"iiiiiiiiW", u"iiiiiiiii"},
        {std::u16string(20, u'i'), std::u16string(17, u'i') + u"WWW", std::u16string(20, u'i')},
        {std::u16string(16, u'i') + u"W", std::u16string(16, u'i') + u"\u00E9",
         std::u16string(16, u'i') + u"WW"},
        {std::u16string(16, u'i'), u"iiiWiiii" + std::u16string(8, u'i'),
         u"iiiWiiii" + std::u16string(7, u'i') + u"W"},
    };
    for (const auto& entries : cases) {
        const auto drawnWidth = [](std::u16string_view entry) {
            return static_cast<std::int32_t>(DrawnAdvances(entry) / EntryAdvances::UnitsPerPixel);
        };
        std::int32_t widest = 0;
        for (const auto& entry : entries)
            widest = std::max(widest, drawnWidth(entry));
        const FilledStore store(entries);
        EXPECT_EQ(WidestEntryWidth(store, drawnWidth, Advances, Slack, 1), widest)
            << static_cast<int>(entries[1].size());
    }
}

TEST(WidestEntry, MeasuresNoMoreThanTheLimit) {
    std::vector<std::u16string> entries;
    for (std::size_t i = 0; i < 1'000; ++i)
        entries.push_back(std::u16string(100 + i % 7, u'i'));
    int calls = 0;
    const FilledStore store(entries);
    EXPECT_EQ(WidestEntryWidth(store, CountingMeasure{&calls}, Advances, Slack, 16), 106);
    EXPECT_EQ(calls, 16);
}

TEST(WidestEntry, AnEmptyListIsNoWidthAndMeasuresNothing) {
    int calls = 0;
    EXPECT_EQ(WidestEntryWidth(EntryStore(), CountingMeasure{&calls}, Advances, Slack), 0);
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace orvane
