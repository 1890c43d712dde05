// The window as created: layout, names, border, focus and tab order, the list's entries, and
// the about box behind the banner.
#include "commands/ProgramUsage.h"
#include "tests/window/ScriptedQtWindow.h"
#include "window/ClickablePicture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFont>
#include <QListView>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace orvane::testing {
namespace {

struct Placement {
    const char* Name;
    QRect Geometry;
};

void PrintTo(const Placement& row, std::ostream* out) {
    *out << row.Name;
}

class WindowLayout : public ::testing::TestWithParam<Placement> {};

TEST_P(WindowLayout, PlacesEachControlAtItsPixels) {
    ScriptedWindow window;
    auto* control = window.Window.findChild<QWidget*>(QString::fromLatin1(GetParam().Name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), GetParam().Geometry);
    EXPECT_TRUE(control->isVisibleTo(&window.Window));
}

INSTANTIATE_TEST_SUITE_P(Controls, WindowLayout,
                         ::testing::Values(Placement{"imgBanner", QRect(0, 0, 260, 40)},
                                           Placement{"lstAPIs", QRect(8, 48, 241, 199)},
                                           Placement{"cmdViewAPIs", QRect(8, 256, 113, 25)},
                                           Placement{"cmdFind", QRect(136, 256, 113, 25)}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Window, StartsAsAFixedWindowWithAnEmptyListAndItsFirstCaption) {
    ScriptedWindow window;
    QWidget& form = window.Window;
    EXPECT_EQ(form.objectName(), QStringLiteral("frmViewAPIs"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("View API's"));
    EXPECT_EQ(form.size(), QSize(260, 287));
    EXPECT_EQ(form.minimumSize(), QSize(260, 287));
    EXPECT_EQ(form.maximumSize(), QSize(260, 287));
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_EQ(window.Button("cmdViewAPIs").text(), QStringLiteral("Open DLL File..."));
    EXPECT_EQ(window.Button("cmdFind").text(), QStringLiteral("Find..."));
    for (const char* name : {"cmdViewAPIs", "cmdFind"}) {
        EXPECT_FALSE(window.Button(name).isDefault()) << name;
        EXPECT_FALSE(window.Button(name).autoDefault()) << name;
    }
    EXPECT_EQ(window.List().selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(window.Services->ListCount(), 0);
    EXPECT_EQ(window.Services->ListIndex(), -1);
}

TEST(Window, ListTakesTheFocusAndTabGoesToOpenThenFind) {
    ScriptedWindow window;
    window.Window.show();
    window.Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.Window));
    ASSERT_EQ(QApplication::focusWidget(), &window.List());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &window.Button("cmdViewAPIs"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &window.Button("cmdFind"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &window.List());
}

TEST(Window, EachNameBecomesAnEntryWithTheMarkAndTheRunGoesOn) {
    ScriptedWindow window;
    ViewAPIsCommands& commands = window.Window.Behaviour();
    commands.BeginListing();
    for (Bool16 before : {TrueBool, FalseBool, Bool16{1}}) {
        Text name = before == FalseBool ? Text() : Text(u"Name\u00E9");
        Bool16 go = before;
        commands.DllFile_GotApi(name, go);
        EXPECT_EQ(go, TrueBool);
    }
    commands.EndListing();
    EXPECT_EQ(window.Entries(),
              (std::vector<Text>{u"Name\u00E9(...)", u"(...)", u"Name\u00E9(...)"}));
}

// The first entry is the shortest: the view must not size its rows after it.
const Text LongestEntryName =
    u"_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE12_M_constructIPKcEEvT_S8_"
    u"St20forward_iterator_tag";

void FillWithLongEntries(ScriptedWindow& window) {
    window.Fill(
        {u"a", u"_ZNSt6vectorIiSaIiEE9push_backERKi", LongestEntryName, u"wwwwwwwwwwwwwwwwwwww"});
    window.Window.show();
    QApplication::processEvents();
}

// The horizontal scroll reaches the end of the longest entry in the list's present font.
void ExpectScrollReachesTheLongestEntry(ApiListBox& list) {
    const int longestWidth =
        list.fontMetrics().horizontalAdvance(ToQString(LongestEntryName + u"(...)"));
    ASSERT_GT(longestWidth, list.viewport()->width());
    const QScrollBar& bar = *list.horizontalScrollBar();
    EXPECT_GE(bar.maximum() + list.viewport()->width(), longestWidth);
    // Nor much past it: the scroll ends near the end of the widest entry.
    EXPECT_LE(bar.maximum() + list.viewport()->width(), longestWidth + 24);
}

TEST(Window, LongEntriesAreNotElidedAndScrollIntoViewWhole) {
    ScriptedWindow window;
    FillWithLongEntries(window);

    EXPECT_EQ(window.List().textElideMode(), Qt::ElideNone);
    ExpectScrollReachesTheLongestEntry(window.List());
}

// All names of one length, the widest far past the first 64: the entries to measure are chosen
// by their characters' advances, not by their length.
TEST(Window, TheWidestOfNamesOfOneLengthCanBeScrolledIntoView) {
    ScriptedWindow window;
    std::vector<Text> names(200, u"ilililililililililililililililil");
    names[150] = u"WMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWM";
    window.Fill(names);
    window.Window.show();
    QApplication::processEvents();
    ApiListBox& list = window.List();
    const int widest = list.fontMetrics().horizontalAdvance(ToQString(names[150] + u"(...)"));
    ASSERT_GT(widest, list.viewport()->width());
    EXPECT_GE(list.horizontalScrollBar()->maximum() + list.viewport()->width(), widest);
}

TEST(Window, AFontChangeAfterTheListingMeasuresTheEntriesAgain) {
    ScriptedWindow window;
    FillWithLongEntries(window);
    const int before = window.List().horizontalScrollBar()->maximum();

    // Nothing is listed after the change: the list must measure what it holds.
    QFont larger = window.List().font();
    larger.setPointSizeF(larger.pointSizeF() * 3);
    window.List().setFont(larger);
    QApplication::processEvents();

    EXPECT_GT(window.List().horizontalScrollBar()->maximum(), before);
    ExpectScrollReachesTheLongestEntry(window.List());
}

// Scrolled fully right, a match would be an empty bar: Find brings the list back to the start of
// the entry it selects, long or short.
TEST(Window, FindScrollsTheListBackToTheStartOfTheMatch) {
    ScriptedWindow window;
    FillWithLongEntries(window);
    ApiListBox& list = window.List();
    QScrollBar& bar = *list.horizontalScrollBar();
    for (const auto& [text, entry] : {std::pair{u"push_back", 1}, std::pair{u"wwww", 3}}) {
        bar.setValue(bar.maximum());
        ASSERT_GT(bar.value(), bar.minimum()) << "the list did not scroll right";
        window.Find(text);
        ASSERT_EQ(window.Services->ListIndex(), entry);
        EXPECT_EQ(bar.value(), bar.minimum()) << entry;
        EXPECT_EQ(list.visualRect(list.currentIndex()).left(), 0) << entry;
    }
}

// An unusual name is drawn with its escapes, so that it cannot pass for another, while every
// reader of the list (ListText, Find, Copy) still gets the entry itself.
TEST(Window, UnusualNamesAreDrawnEscapedAndReadAsTheyAre) {
    ScriptedWindow window;
    const std::vector<Text> names{u"RTL_\u202Eevil", u"New\nline", u"Back\\slash", u"Plain"};
    window.Fill(names);
    const std::vector<Text> drawn{u"RTL_\\u{202E}evil(...)", u"New\\nline(...)",
                                  u"Back\\\\slash(...)", u"Plain(...)"};
    EXPECT_EQ(window.Entries(), drawn);
    for (std::int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(window.Services->ListText(i), names[static_cast<std::size_t>(i)] + u"(...)");
    window.Find(u"\u202E");
    EXPECT_EQ(window.Services->ListIndex(), 0);
}

// The Menu key opens the list's menu at the current row's visible part, even with the rows far
// wider than the window and the list scrolled sideways.
TEST(Window, TheKeyboardsMenuOpensAtTheVisiblePartOfTheCurrentRow) {
    ScriptedWindow window;
    FillWithLongEntries(window);
    ApiListBox& list = window.List();
    window.Services->SetListIndex(2);
    for (const int scrolled :
         {0, list.horizontalScrollBar()->maximum() / 2, list.horizontalScrollBar()->maximum()}) {
        list.horizontalScrollBar()->setValue(scrolled);
        const QPoint place = list.KeyboardMenuPlace();
        EXPECT_TRUE(list.viewport()->rect().adjusted(0, 0, 1, 1).contains(place)) << scrolled;
        EXPECT_EQ(place.y(), list.visualRect(list.currentIndex()).bottom()) << scrolled;

        QPoint opened;
        QTimer::singleShot(0, [&] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                opened = menu->pos();
                menu->close();
            }
        });
        QContextMenuEvent press(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        QApplication::sendEvent(&list, &press);
        EXPECT_EQ(opened, list.viewport()->mapToGlobal(place)) << scrolled;
    }
}

// While the list has the focus its current row, or the list itself when none is current,
// carries a dotted mark, which starts at the corner of what it marks; without the focus it has
// none.
TEST(Window, TheListShowsAFocusMark) {
    ScriptedWindow window;
    window.Fill({u"One", u"Two", u"Three"});
    window.Window.show();
    window.Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.Window));
    ApiListBox& list = window.List();
    const QColor mark = list.palette().color(QPalette::Active, QPalette::Text);
    for (const bool current : {false, true}) {
        QPoint corner(0, 0);
        if (current) {
            const QModelIndex row = list.model()->index(1, 0);
            list.selectionModel()->setCurrentIndex(row, QItemSelectionModel::NoUpdate);
            corner = list.visualRect(row).topLeft();
        }
        // By the mouse: some styles mark the focus only after the keyboard moved it.
        window.Button("cmdFind").setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_NE(list.viewport()->grab().toImage().pixelColor(corner), mark) << current;
        list.setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(list.viewport()->grab().toImage().pixelColor(corner), mark) << current;
    }
}

TEST(Window, IndexMinusOneLeavesNoEntrySelectedNorCurrent) {
    ScriptedWindow window;
    window.Fill({u"One", u"Two", u"Three"});
    window.Services->SetListIndex(2);
    ASSERT_EQ(window.List().currentIndex().row(), 2);
    window.Services->SetListIndex(-1);
    EXPECT_EQ(window.Services->ListIndex(), -1);
    EXPECT_FALSE(window.List().currentIndex().isValid());
    EXPECT_TRUE(window.List().selectionModel()->selectedIndexes().isEmpty());
}

TEST(Window, BannerClickShowsTheAboutBoxAndLeavesTheList) {
    ScriptedWindow window;
    window.Fill({u"One", u"Two", u"Three"});
    window.Services->SetListIndex(1);
    window.Window.show();
    auto* banner = window.Window.findChild<ClickablePicture*>(QStringLiteral("imgBanner"));
    ASSERT_NE(banner, nullptr);
    QTest::mouseClick(banner, Qt::LeftButton);

    ASSERT_EQ(window.Services->Boxes.size(), 1u);
    const BoxShown& box = window.Services->Boxes[0];
    EXPECT_EQ(box.Style, 0);
    EXPECT_EQ(box.Title, std::nullopt); // so it bears the application title
    // The version, an empty line, a rights line, an empty line, two lines of terms, an empty
    // line, the web address.
    std::vector<Text> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = box.Prompt.find(u"\r\n", start);
        lines.push_back(box.Prompt.substr(start, end - start));
        if (end == Text::npos)
            break;
        start = end + 2;
    }
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], u"Version " + ProgramVersion());
    for (const std::size_t line : {2u, 4u, 5u, 7u})
        EXPECT_FALSE(lines[line].empty()) << line;
    for (const std::size_t line : {1u, 3u, 6u})
        EXPECT_TRUE(lines[line].empty()) << line;
    // No CR or LF but those of the seven CR LF pairs.
    EXPECT_EQ(std::count(box.Prompt.begin(), box.Prompt.end(), u'\r'), 7);
    EXPECT_EQ(std::count(box.Prompt.begin(), box.Prompt.end(), u'\n'), 7);
    EXPECT_EQ(lines[7].rfind(u"https://", 0), 0u);

    EXPECT_EQ(window.Entries(), (std::vector<Text>{u"One(...)", u"Two(...)", u"Three(...)"}));
    EXPECT_EQ(window.Services->ListIndex(), 1);
}

TEST(Window, BannerShowsItsOwnPointer) {
    ASSERT_TRUE(QFile::exists(QStringLiteral(":/orvane/cursor-info.png")))
        << "the program's pictures are not built in";
    ScriptedWindow window;
    auto* banner = window.Window.findChild<ClickablePicture*>(QStringLiteral("imgBanner"));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(banner->cursor().pixmap().size(), QSize(32, 32));
    EXPECT_EQ(banner->pixmap().size(), QSize(260, 40));
    EXPECT_FALSE(window.Window.windowIcon().isNull());
}

} // namespace
} // namespace orvane::testing
