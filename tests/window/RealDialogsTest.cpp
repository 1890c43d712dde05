// The window with its real Qt services: the real QInputDialog and QMessageBox are opened,
// typed into and closed as a user would.
#include "commands/AppTitle.h"
#include "common/Escaping.h"
#include "tests/support/TestDlls.h"
#include "tests/window/FindControl.h"
#include "tests/window/ModalDriver.h"
#include "window/ApiListBox.h"
#include "window/QtText.h"
#include "window/QtWindowServices.h"
#include "window/frmViewAPIs.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace orvane::testing {
namespace {

QPushButton& Button(QWidget& window, const char* name) {
    return FindControl<QPushButton>(window, name);
}

// The window's caption once Count entries are listed.
QString CaptionFor(int count) {
    return ToQString(ApplicationTitle()) + QStringLiteral(" %1 Api's").arg(count);
}

// Types Text into the prompt's field, replacing what it proposes, and presses Enter.
ModalDriver::Step Answer(const QString& prompt, const QString& text) {
    return [prompt, text](QWidget& modal) {
        auto* dialog = qobject_cast<QInputDialog*>(&modal);
        ASSERT_NE(dialog, nullptr) << modal.metaObject()->className();
        EXPECT_EQ(dialog->labelText(), prompt);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("DLL APIs"));
        auto* field = dialog->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    };
}

ModalDriver::Step Cancel() {
    return [](QWidget& modal) {
        auto* dialog = qobject_cast<QInputDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    };
}

// No box is kept on top of other windows. A foreground box is raised and activated, which
// the offscreen platform cannot tell from an ordinary modal box, so that is not checked.
ModalDriver::Step ExpectBox(const QString& title, const QString& text, QMessageBox::Icon icon) {
    return [=](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr) << modal.metaObject()->className();
        EXPECT_EQ(box->windowTitle(), title);
        EXPECT_EQ(box->text(), text);
        EXPECT_EQ(box->icon(), icon);
        EXPECT_FALSE(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        box->button(QMessageBox::Ok)->click();
    };
}

TEST(RealDialogs, OpenCancelledThenListedThenFound) {
    frmViewAPIs window;
    window.show();
    const QString sample = QString::fromStdU16String(Dlls().Sample.u16string());
    {
        ModalDriver driver({Cancel(), ExpectBox(QStringLiteral("API call: File APIs"),
                                                QStringLiteral("The DLL file was invalid!"),
                                                QMessageBox::Warning)});
        Button(window, "cmdViewAPIs").click();
    }
    EXPECT_EQ(window.windowTitle(), CaptionFor(0));
    {
        ModalDriver driver({Answer(QStringLiteral("Enter DLL file."), sample)});
        Button(window, "cmdViewAPIs").click();
    }
    const auto count = static_cast<int>(Dlls().SampleEntries.size());
    EXPECT_EQ(window.windowTitle(), CaptionFor(count));
    auto* list = window.findChild<QListView*>(QStringLiteral("lstAPIs"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->model()->rowCount(), count);
    {
        ModalDriver driver({Answer(QStringLiteral("Enter Find Text."), QStringLiteral("VALUEEX"))});
        Button(window, "cmdFind").click();
    }
    ASSERT_TRUE(list->currentIndex().isValid());
    EXPECT_EQ(list->currentIndex().data().toString(), QStringLiteral("getValueEx(...)"));
    {
        ModalDriver driver(
            {Answer(QStringLiteral("Enter Find Text."), QStringLiteral("nothing")),
             ExpectBox(QStringLiteral("DLL APIs"), QStringLiteral("Seach text was not found!"),
                       QMessageBox::Warning)});
        Button(window, "cmdFind").click();
    }
    EXPECT_EQ(list->currentIndex().data().toString(), QStringLiteral("getValueEx(...)"));
}

// The Open prompt shows a long default whole, and grows no wider than the screen.
TEST(RealDialogs, OpenPromptIsWideEnoughForItsDefaultUpToTheScreen) {
    frmViewAPIs window;
    window.show();
    const int screenWidth = window.screen()->availableGeometry().width();
    for (const int repeat : {2, 400}) {
        const QString path = QStringLiteral("/home/user/some/folder").repeated(repeat) +
                             QStringLiteral("/shell32.dll");
        bool checked = false;
        ModalDriver driver({[&](QWidget& modal) {
            auto* field = modal.findChild<QLineEdit*>();
            ASSERT_NE(field, nullptr);
            const int needed = field->fontMetrics().horizontalAdvance(path);
            if (needed < screenWidth - 100)
                EXPECT_GE(field->width(), needed) << repeat;
            else
                EXPECT_EQ(modal.width(), screenWidth) << repeat;
            checked = true;
            static_cast<QDialog&>(modal).reject();
        }});
        QtWindowServices(window, FindControl<ApiListBox>(window, "lstAPIs"))
            .InputBox(u"Enter DLL file.", u"DLL APIs", FromQString(path));
        EXPECT_TRUE(checked);
    }
}

// The details box of a 994-character name stays on the screen, wraps the name and lets it be
// selected.
TEST(RealDialogs, DetailsBoxOfALongNameFitsTheScreenAndWraps) {
    frmViewAPIs window;
    window.show();
    const QRect work = window.screen()->availableGeometry();
    const Text name = u"_ZN" + Text(991, u'x');
    const Text details = u"Name: " + name + u"\r\nOrdinal: 1";
    bool checked = false;
    ModalDriver driver({[&](QWidget& modal) {
        EXPECT_EQ(modal.objectName(), QStringLiteral("DetailsBox"));
        EXPECT_EQ(modal.windowTitle(), ToQString(name));
        const QRect shown = modal.frameGeometry();
        EXPECT_TRUE(work.contains(shown))
            << shown.x() << "," << shown.y() << " " << shown.width() << " x " << shown.height()
            << " in " << work.x() << "," << work.y() << " " << work.width() << " x "
            << work.height();
        auto* text = modal.findChild<QPlainTextEdit*>(QStringLiteral("txtDetails"));
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->isReadOnly());
        EXPECT_TRUE(text->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        EXPECT_EQ(text->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        EXPECT_EQ(text->toPlainText(), ToQString(u"Name: " + name + u"\nOrdinal: 1"));
        EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0) << "wrapped, not scrolled";
        checked = true;
        static_cast<QDialog&>(modal).accept();
    }});
    QtWindowServices(window, FindControl<ApiListBox>(window, "lstAPIs")).DetailsBox(details, name);
    EXPECT_TRUE(checked);
}

// The box shows the name's escapes; a copy of the selection gives the real characters.
TEST(RealDialogs, CopyingFromTheDetailsBoxGivesTheRealName) {
    frmViewAPIs window;
    window.show();
    const Text name = u"RTL_\u202E\tevil";
    const QString real = ToQString(u"Name: " + name + u"\nOrdinal: 1");
    QString copied;
    ModalDriver driver({[&](QWidget& modal) {
        auto* text = modal.findChild<QPlainTextEdit*>(QStringLiteral("txtDetails"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->toPlainText(), QStringLiteral("Name: RTL_\\u{202E}\\tevil\nOrdinal: 1"));
        text->setFocus();
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
        copied = QGuiApplication::clipboard()->text();
        static_cast<QDialog&>(modal).accept();
    }});
    QtWindowServices(window, FindControl<ApiListBox>(window, "lstAPIs"))
        .DetailsBox(Escaped(u"Name: " + name) + u"\r\nOrdinal: 1", Escaped(name));
    EXPECT_EQ(copied, real);
}

TEST(RealDialogs, AboutBoxBearsTheApplicationTitleAndNoIcon) {
    frmViewAPIs window;
    window.show();
    auto* banner = window.findChild<QWidget*>(QStringLiteral("imgBanner"));
    ASSERT_NE(banner, nullptr);
    ModalDriver driver({[](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), ToQString(ApplicationTitle()));
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        // The version, the rights, the terms and the address, with the empty lines between.
        EXPECT_EQ(box->text().split(QLatin1Char('\n')).size(), 8);
        box->button(QMessageBox::Ok)->click();
    }});
    QTest::mouseClick(banner, Qt::LeftButton);
}

} // namespace
} // namespace orvane::testing
