// The list's store and search: the fast path over runs of ASCII entries must answer exactly as
// the plain case-insensitive comparison does on each entry; and the folding table itself.
#include "commands/EntrySearch.h"
#include "commands/EntryStore.h"
#include "common/CaseFolding.h"
#include "common/Text.h"

#include "tests/support/NamedRow.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace orvane {
namespace {

std::int32_t FindOneByOne(const EntryStore& store, std::u16string_view needle, std::int32_t first,
                          std::int32_t last) {
    for (std::int32_t i = std::max(first, 0); i <= std::min(last, store.Count() - 1); ++i)
        if (ContainsNoCase(store.At(i), needle))
            return i;
    return -1;
}

TEST(EntrySearch, AnswersAsTheComparisonDoesEntryByEntry) {
    // Letters in both cases; pairs of ASCII characters that differ only in the case bit 0x20
    // without being letters (@ `, [ {, _ DEL); a few that fold from outside ASCII onto
    // ASCII (Kelvin sign, long s) or outside it (E acute, sigma); and a surrogate pair.
    const std::u16string asciiLetters = u"aAbBkKsS(.)_@`[{\u007F";
    const std::u16string alphabet = asciiLetters + u"\u212A\u017F\u00E9\u00C9\u03A3\u03C3";
    const std::u16string pair = u"\U00010400";
    std::mt19937 random(20261222);
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n)(random);
    };
    auto word = [&](std::size_t maxLength, bool ascii) {
        Text text;
        for (std::size_t i = pick(maxLength); i > 0; --i) {
            if (!ascii && pick(20) == 0)
                text += pair;
            else
                text += alphabet[pick((ascii ? asciiLetters : alphabet).size() - 1)];
        }
        return text;
    };

    for (int round = 0; round < 300; ++round) {
        EntryStore store;
        const std::size_t count = pick(40);
        for (std::size_t i = 0; i < count; ++i)
            store.Append(word(24, pick(4) != 0)); // mostly ASCII entries, in runs
        for (int query = 0; query < 20; ++query) {
            const Text needle = word(4, pick(3) != 0);
            const auto first = static_cast<std::int32_t>(pick(count + 1)) - 1;
            const auto last = static_cast<std::int32_t>(pick(count + 1));
            ASSERT_EQ(FindEntry(store, needle, first, last),
                      FindOneByOne(store, needle, first, last))
                << "round " << round << " query " << query;
        }
    }
}

TEST(EntrySearch, NeverMatchesAcrossTheBoundaryOfTwoEntries) {
    EntryStore store;
    for (const char16_t* entry : {u"abcdefghijklmnop", u"qrstuvwxyz", u"QRSTUVWX", u"end"})
        store.Append(entry);
    EXPECT_EQ(FindEntry(store, u"opqr", 0, 3), -1);
    EXPECT_EQ(FindEntry(store, u"zq", 0, 3), -1);
    EXPECT_EQ(FindEntry(store, u"XE", 0, 3), -1);
    EXPECT_EQ(FindEntry(store, u"WXe", 0, 3), -1);
    EXPECT_EQ(FindEntry(store, u"WX", 0, 3), 1);
    EXPECT_EQ(FindEntry(store, u"WX", 2, 3), 2);
    EXPECT_EQ(FindEntry(store, u"QRS", 2, 3), 2);
    EXPECT_EQ(FindEntry(store, u"QRS", 3, 3), -1);
}

TEST(EntryStore, KeepsEntriesAndTheirKindAcrossGrowthAndClear) {
    EntryStore store;
    for (int round = 0; round < 2; ++round) {
        store.Clear();
        const auto entry = [](std::size_t i) {
            return i % 3 == 0 ? Text(u"caf\u00E9") + Text(i % 7, u'x') : Text(i % 11, u'y');
        };
        for (std::size_t i = 0; i < 5'000; ++i)
            store.Append(entry(i));
        ASSERT_EQ(store.Count(), 5'000);
        for (int i = 0; i < 5'000; ++i) {
            ASSERT_EQ(store.At(i), entry(static_cast<std::size_t>(i)));
            ASSERT_EQ(store.IsAscii(i), i % 3 != 0);
        }
    }
    store.Append(u"");
    EXPECT_EQ(store.At(5'000), u"");
    store.Append(u"Name", u"(\u00E9)"); // the suffix decides the kind too
    EXPECT_EQ(store.At(5'001), u"Name(\u00E9)");
    EXPECT_FALSE(store.IsAscii(5'001));
}

struct FoldRow : testing::NamedRow {
    char32_t Code;
    char32_t Folded;
};

class CaseFoldingTable : public ::testing::TestWithParam<FoldRow> {};

TEST_P(CaseFoldingTable, FoldsAsTheCharacterDatabaseSays) {
    EXPECT_EQ(static_cast<std::uint32_t>(FoldCase(GetParam().Code)),
              static_cast<std::uint32_t>(GetParam().Folded));
}

INSTANTIATE_TEST_SUITE_P(
    Characters, CaseFoldingTable,
    ::testing::Values(FoldRow{{"ascii_capital"}, U'Q', U'q'}, FoldRow{{"ascii_small"}, U'q', U'q'},
                      FoldRow{{"at_sign_is_no_letter"}, U'@', U'@'},
                      FoldRow{{"latin1_capital"}, U'\u00C9', U'\u00E9'},
                      FoldRow{{"latin1_small"}, U'\u00E9', U'\u00E9'},
                      FoldRow{{"multiplication_sign"}, U'\u00D7', U'\u00D7'},
                      FoldRow{{"sharp_s_stays"}, U'\u00DF', U'\u00DF'},
                      FoldRow{{"micro_sign_to_mu"}, U'\u00B5', U'\u03BC'},
                      FoldRow{{"y_diaeresis_capital"}, U'\u0178', U'\u00FF'},
                      FoldRow{{"kelvin_sign"}, U'\u212A', U'k'},
                      FoldRow{{"final_sigma"}, U'\u03C2', U'\u03C3'},
                      FoldRow{{"deseret_beyond_the_bmp"}, U'\U00010400', U'\U00010428'},
                      FoldRow{{"unassigned"}, U'\U0010FFFF', U'\U0010FFFF'}),
    testing::RowName);

TEST(CaseFolding, ContainmentFoldsSurrogatePairsAndLeavesLoneSurrogates) {
    EXPECT_TRUE(ContainsNoCase(u"x\U00010428y", u"\U00010400"));
    const char16_t lone = 0xD800;
    EXPECT_TRUE(ContainsNoCase(Text{u'a', lone, u'b'}, Text{lone, u'B'}));
    EXPECT_FALSE(ContainsNoCase(u"\U00010400", u"\xD801")); // no match inside a pair
    EXPECT_TRUE(ContainsNoCase(u"anything", u""));
    EXPECT_FALSE(ContainsNoCase(u"", u"a"));
}

} // namespace
} // namespace orvane
