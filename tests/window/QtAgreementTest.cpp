// What the Qt window shares with Qt itself: Find's folding answers as Qt's own case-insensitive
// search does, and the list's model hands rows to the view in batches.
#include "common/CaseFolding.h"
#include "common/Text.h"
#include "window/ApiListModel.h"
#include "window/QtText.h"

#include <QCoreApplication>
#include <QStringView>

#include <gtest/gtest.h>

#include <random>

namespace orvane {
namespace {

bool QtContains(std::u16string_view entry, std::u16string_view needle) {
    return QStringView(entry.data(), static_cast<qsizetype>(entry.size()))
               .indexOf(QStringView(needle.data(), static_cast<qsizetype>(needle.size())), 0,
                        Qt::CaseInsensitive) >= 0;
}

// Qt is the oracle. Every ASCII and Latin-1 character, paired with its own case partners,
// must answer alike; beyond Latin-1, a random sample of the basic plane.
TEST(QtAgreement, ContainmentAnswersAsQtForAsciiAndLatin1) {
    for (char32_t a = 1; a < 0x100; ++a) {
        for (char32_t b = 1; b < 0x100; ++b) {
            const Text entry{u'x', char16_t(a), u'y'};
            const Text needle{char16_t(b)};
            ASSERT_EQ(ContainsNoCase(entry, needle), QtContains(entry, needle))
                << std::hex << "entry U+" << std::uint32_t(a) << " needle U+" << std::uint32_t(b);
        }
    }
}

TEST(QtAgreement, ContainmentAnswersAsQtOnRandomText) {
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> length(0, 6);
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<int> bmp(0x80, 0xFFFD);
    std::uniform_int_distribution<int> ascii(0x20, 0x7E);
    const auto character = [&]() -> char16_t {
        if (kind(random) == 0)
            return char16_t(ascii(random));
        for (;;) { // no surrogates: pairs are checked in the folding table's own tests
            const int c = bmp(random);
            if (c < 0xD800 || c > 0xDFFF)
                return char16_t(c);
        }
    };
    for (int round = 0; round < 200'000; ++round) {
        Text needle;
        for (int i = length(random) / 2 + 1; i > 0; --i)
            needle += character();
        // The entry holds the needle in another case as often as not.
        Text entry;
        for (int i = length(random); i > 0; --i)
            entry += character();
        if (kind(random) < 2)
            entry += FromQString(ToQString(needle).toUpper());
        ASSERT_EQ(ContainsNoCase(entry, needle), QtContains(entry, needle))
            << "round " << round << ": " << ToQString(entry).toStdString() << " / "
            << ToQString(needle).toStdString();
    }
}

TEST(ApiListModel, HandsRowsToTheViewInOneInsertion) {
    ApiListModel model;
    int insertions = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++insertions; });
    EntryStore entries;
    for (int i = 0; i < 1'000; ++i)
        entries.Append(u"Name(...)");
    model.Show(entries);
    EXPECT_EQ(model.rowCount(), 1'000);
    EXPECT_EQ(insertions, 1);
    EXPECT_EQ(model.data(model.index(999)).toString(), QStringLiteral("Name(...)"));

    model.Clear();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.Entries().Count(), 0);
}

} // namespace
} // namespace orvane
