// What only the Qt window does for the commands beyond Open and Find: the list's context menu,
// a double-click and Enter on an entry, the clipboard, the window's keys, and a drop.
#include "tests/support/TestDlls.h"
#include "tests/support/TestText.h"
#include "tests/window/ScriptedQtWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace orvane::testing {
namespace {

// A shown, active window with the sample DLL listed and its entry Row selected.
struct ListedWindow : ScriptedWindow {
    explicit ListedWindow(std::int32_t row = 1) {
        Window.show();
        Window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
        Open(Dlls().Sample.u16string());
        EXPECT_TRUE(Services->Boxes.empty());
        Services->SetListIndex(row);
        List().setFocus();
        QApplication::processEvents(); // lays the rows out
    }
    QPoint RowCentre(std::int32_t row) {
        return List().visualRect(List().model()->index(row, 0)).center();
    }
    Text Name(std::int32_t row) {
        const Text entry = Services->ListText(row);
        return entry.substr(0, entry.size() - 5);
    }
};

TEST(QtCommands, TheListsContextMenuOffersTheEntryTheFileAndTheCopies) {
    ScriptedWindow window;
    QStringList texts;
    for (const QAction* action : window.List().actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(window.List().contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_EQ(texts, (QStringList{"Details...", "About This File...", "Export Table...", "-",
                                  "Copy", "Copy All Names", "Copy Table"}));
    QStringList keys;
    for (const QAction* action : window.List().actions())
        keys << action->shortcut().toString(QKeySequence::PortableText);
    EXPECT_EQ(keys, (QStringList{"", "", "Ctrl+T", "", "Ctrl+C", "", ""}));
}

TEST(QtCommands, DoubleClickAndEnterOnAnEntryShowItsDetails) {
    ListedWindow window(2);
    // A double-click is a press and release, then a second press that the system reports as a
    // double-click, and its release.
    QTest::mouseClick(window.List().viewport(), Qt::LeftButton, {}, window.RowCentre(2));
    QTest::mouseDClick(window.List().viewport(), Qt::LeftButton, {}, window.RowCentre(2));
    EXPECT_EQ(window.Services->Boxes.size(), 1u) << "after the double-click";
    QTest::keyClick(&window.List(), Qt::Key_Return);
    ASSERT_EQ(window.Services->Boxes.size(), 2u) << "after Enter";
    for (const BoxShown& box : window.Services->Boxes) {
        EXPECT_EQ(box.Title, window.Name(2));
        EXPECT_EQ(box.Prompt.rfind(u"Name: " + window.Name(2) + u"\r\n", 0), 0u);
    }
}

TEST(QtCommands, CtrlCPutsTheSelectedNameOnTheClipboard) {
    ListedWindow window(3);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&window.List(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), ToQString(window.Name(3)));
}

// The clipboard holds the text as UTF-8 until a paste asks for it, as a QString or as bytes.
TEST(QtCommands, TheClipboardHandsOutItsTextAsEachPasteAsks) {
    ScriptedWindow window;
    const std::string utf8 = "Caf\xC3\xA9\tna\xC3\xAFve\r\n\xF0\x9F\x93\x8E";
    window.Services->SetClipboardText(utf8);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->formats(), QStringList{QStringLiteral("text/plain")});
    EXPECT_TRUE(data->hasText());
    EXPECT_FALSE(data->hasHtml());
    EXPECT_EQ(data->text(), QString::fromUtf8(utf8.c_str()));
    EXPECT_EQ(data->data(QStringLiteral("text/plain")), QByteArray(utf8.c_str()));
    EXPECT_EQ(data->text(), QString::fromUtf8(utf8.c_str())) << "a second paste";
    window.Services->SetClipboardText("");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}

TEST(QtCommands, F3RepeatsTheFindAndF1ShowsTheAboutBox) {
    ListedWindow window(0);
    window.Find(u"value"); // GetValue, getValueEx, SetValue among the sample's names
    const std::int32_t first = window.Services->ListIndex();
    QTest::keyClick(&window.List(), Qt::Key_F3);
    const std::int32_t next = window.Services->ListIndex();
    QTest::keyClick(&window.List(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_NE(next, first);
    EXPECT_EQ(window.Services->ListIndex(), first);
    EXPECT_EQ(window.Services->Prompts.size(), 2u); // the Open and the one Find
    QTest::keyClick(&window.List(), Qt::Key_F1);
    ASSERT_EQ(window.Services->Boxes.size(), 1u);
    EXPECT_EQ(window.Services->Boxes[0].Title, std::nullopt);
}

// Ctrl+F asks for the text as the Find button does, wherever the focus is in the window.
TEST(QtCommands, CtrlFRunsFindFromEveryControl) {
    for (const char* focus : {"lstAPIs", "cmdViewAPIs", "cmdFind"}) {
        ListedWindow window(0);
        FindControl<QWidget>(window.Window, focus).setFocus();
        window.Services->Answers.push_back(u"value");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
        ASSERT_EQ(window.Services->Prompts.size(), 2u) << focus; // the Open and the Find
        EXPECT_EQ(window.Services->Prompts[1].Prompt, u"Enter Find Text.") << focus;
        const std::int32_t found = window.Services->ListIndex();
        ASSERT_GT(found, 0) << focus;
        EXPECT_TRUE(ToQString(window.Name(found)).contains(u"value", Qt::CaseInsensitive)) << focus;
    }
}

// After a listing, and after a failed one's box, the keys act on the list again, whichever
// button had the focus.
TEST(QtCommands, AListingGivesTheFocusBackToTheList) {
    for (const Text& path : {PathText(Dlls().Sample), Text(u"/no/such/file.dll")}) {
        for (const char* button : {"cmdViewAPIs", "cmdFind"}) {
            ScriptedWindow window;
            window.Window.show();
            window.Window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window.Window));
            window.Button(button).setFocus();
            ASSERT_EQ(QApplication::focusWidget(), &window.Button(button));
            window.Open(path);
            EXPECT_EQ(QApplication::focusWidget(), &window.List()) << button;
        }
    }
}

TEST(QtCommands, ADroppedFileIsListedTheFirstOfSeveral) {
    ScriptedWindow window;
    window.Window.show();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdU16String(Dlls().Sample.u16string())),
                  QUrl::fromLocalFile(QStringLiteral("/no/such/second.dll"))});
    const QPoint at = window.Window.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window.Window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window.Window, &drop);

    EXPECT_TRUE(window.Services->Prompts.empty());
    EXPECT_TRUE(window.Services->Boxes.empty());
    EXPECT_EQ(window.Entries(), Dlls().SampleEntries);
}

TEST(QtCommands, DraggingSomethingElseIsRefused) {
    ScriptedWindow window;
    QMimeData data;
    data.setText(QStringLiteral("just text"));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(&window.Window, &enter);
    EXPECT_FALSE(enter.isAccepted());
}

} // namespace
} // namespace orvane::testing
