// The Qt export table window driven by its controls' object names: opening, the filter as typed,
// Esc, a header click, Ctrl+C, the details pane, a cut cell's tooltip, and the screenshots of the
// filled and the filtered window.
#include "tests/fixtures/PeWriter.h"
#include "tests/fixtures/ScratchDir.h"
#include "tests/fixtures/WriteFile.h"
#include "tests/window/FindControl.h"
#include "tests/window/ModalDriver.h"
#include "tests/window/ScriptedQtWindow.h"
#include "window/ExportTableView.h"
#include "window/QtText.h"
#include "window/frmExportTable.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace orvane::testing {
namespace {

// Thirty-nine exports: plain names, one forwarder, a decorated name, one without a name, one that
// would read as another name without its escape, and one far longer than its column.
const std::filesystem::path& TableDll() {
    static ScratchDir scratch;
    static const std::filesystem::path path = [] {
        PeRecipe recipe;
        recipe.DllName = "sample.dll";
        for (int i = 0; i < 34; ++i) {
            PeExport entry;
            entry.Name = "GetWidgetProperty" + std::to_string(100 + i);
            recipe.Exports.push_back(entry);
        }
        PeExport forwarder;
        forwarder.Name = "TickCount";
        forwarder.Forwarder = "kernel32.GetTickCount";
        PeExport decorated;
        decorated.Name = "?Size@Widget@@QEBAHH@Z";
        PeExport reversed;
        reversed.Name = "RTL_\xE2\x80\xAE"
                        "evil";
        PeExport longName;
        longName.Name = "LongName" + std::string(300, 'x');
        recipe.Exports.insert(recipe.Exports.end(),
                              {forwarder, decorated, PeExport{}, reversed, longName});
        const std::filesystem::path dll = scratch / "sample.dll";
        WriteFile(dll, WritePe(recipe).Bytes);
        return dll;
    }();
    return path;
}

// A table window with the sample open, shown and laid out.
struct OpenWindow {
    OpenWindow() : Window(frmExportTable::OpenFile(TableDll().u16string())) {
        EXPECT_TRUE(Window);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window));
        QApplication::processEvents();
    }
    ~OpenWindow() { delete Window.data(); }
    QTableView& Table() { return FindControl<QTableView>(*Window, "tblExports"); }
    QLineEdit& Filter() { return FindControl<QLineEdit>(*Window, "txtFilter"); }
    QString Status() { return FindControl<QLabel>(*Window, "lblStatus").text(); }
    QString Details() { return FindControl<QPlainTextEdit>(*Window, "txtDetails").toPlainText(); }
    QString Cell(int row, int column) {
        return Table().model()->index(row, column).data().toString();
    }
    void Screenshot(const char* name) {
        const QString folder = QStringLiteral(ORVANE_SCREENSHOT_DIR);
        QDir().mkpath(folder);
        EXPECT_TRUE(Window->grab().save(folder + QLatin1Char('/') + QLatin1String(name)));
    }
    QPointer<frmExportTable> Window;
};

TEST(ExportTableWindow, ShowsEveryExportInOrdinalOrderUnderItsCaption) {
    OpenWindow window;
    EXPECT_EQ(window.Window->windowTitle(), QStringLiteral("sample.dll - Export Table"));
    QStringList headers;
    for (int column = 0; column < window.Table().model()->columnCount(); ++column)
        headers << window.Table().model()->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{"Ordinal", "Hint", "Name", "Address", "Forwarded to",
                                    "Resolves to", "Demangled"}));
    EXPECT_EQ(window.Table().model()->rowCount(), 39);
    EXPECT_EQ(window.Status(), QStringLiteral("39 exports"));
    EXPECT_EQ(FindControl<QLabel>(*window.Window, "lblStatus").toolTip(),
              PlainTooltip(ToQString(TableDll().u16string())));
    EXPECT_EQ(window.Filter().placeholderText(), QStringLiteral("Filter"));
    EXPECT_EQ(window.Cell(34, 4), QStringLiteral("kernel32.GetTickCount"));
    EXPECT_EQ(window.Cell(36, 0), QStringLiteral("37"));
    EXPECT_EQ(window.Cell(36, 2), QString());
    EXPECT_EQ(window.Cell(37, 2), QStringLiteral("RTL_\\u{202E}evil"));
    // The focused view makes its first row current, without selecting it.
    EXPECT_TRUE(window.Table().selectionModel()->selectedRows().isEmpty());
    EXPECT_TRUE(window.Details().startsWith(QStringLiteral("Name: GetWidgetProperty100\n")));
    window.Screenshot("orvane-export-table.png");
}

TEST(ExportTableWindow, ResolvesToFillsAfterOpeningAndAgainInAChosenSystemFolder) {
    ScratchDir scratch;
    std::filesystem::create_directories(scratch / "image");
    std::filesystem::create_directories(scratch / "system");
    WriteFile(scratch / "system" / "Elsewhere.dll", WritePe(NamedExports({"Fn"})).Bytes);
    PeRecipe recipe;
    PeExport far;
    far.Name = "Far";
    far.Forwarder = "elsewhere.Fn";
    recipe.Exports = {far};
    WriteFile(scratch / "image" / "far.dll", WritePe(recipe).Bytes);

    QPointer<frmExportTable> window =
        frmExportTable::OpenFile((scratch / "image" / "far.dll").u16string());
    ASSERT_TRUE(window);
    auto& table = FindControl<QTableView>(*window, "tblExports");
    const auto resolved = [&] { return table.model()->index(0, 5).data().toString(); };
    EXPECT_TRUE(resolved().isEmpty()) << "filled after the window is shown";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !resolved().isEmpty(); }));
    EXPECT_TRUE(resolved().startsWith(QStringLiteral("none (module elsewhere.dll not found")))
        << resolved().toStdString();

    const QString system = ToQString((scratch / "system").u16string());
    QAction* chooseFolder = nullptr;
    for (QAction* action : table.actions())
        if (action->text() == QStringLiteral("System Folder..."))
            chooseFolder = action;
    ASSERT_NE(chooseFolder, nullptr);
    {
        ModalDriver driver({[&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            dialog->setDirectory(system);
            dialog->selectFile(system);
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept, as OK does
        }});
        chooseFolder->trigger();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return resolved() == QStringLiteral("Elsewhere.dll!Fn (ordinal 1, address 0x00001000)");
    })) << resolved().toStdString();
    const QString details = FindControl<QPlainTextEdit>(*window, "txtDetails").toPlainText();
    EXPECT_TRUE(details.endsWith(QStringLiteral("System folder: ") + system))
        << details.toStdString();
    delete window.data();
}

TEST(ExportTableWindow, FiltersAsTheUserTypesAndEscClearsThenCloses) {
    OpenWindow window;
    QTest::keyClick(window.Window, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(window.Filter().hasFocus());
    QTest::keyClicks(&window.Filter(), QStringLiteral("widgetproperty10"));
    EXPECT_EQ(window.Table().model()->rowCount(), 10);
    EXPECT_EQ(window.Status(), QStringLiteral("10 of 39 exports"));
    window.Screenshot("orvane-export-table-filtered.png");
    QTest::keyClick(&window.Filter(), Qt::Key_Escape);
    EXPECT_EQ(window.Filter().text(), QString());
    EXPECT_EQ(window.Table().model()->rowCount(), 39);
    EXPECT_TRUE(window.Window);
    QTest::keyClick(&window.Filter(), Qt::Key_Escape);
    QApplication::processEvents();
    QTest::qWait(0); // the close's deferred deletion
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window.Window);
}

TEST(ExportTableWindow, AHeaderClickSortsWithItsArrowAndASecondReverses) {
    OpenWindow window;
    QHeaderView& header = *window.Table().horizontalHeader();
    const QPoint name(header.sectionViewportPosition(2) + header.sectionSize(2) / 2,
                      header.height() / 2);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, name);
    EXPECT_EQ(header.sortIndicatorSection(), 2);
    EXPECT_EQ(header.sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(window.Cell(0, 2), QStringLiteral("?Size@Widget@@QEBAHH@Z"));
    EXPECT_EQ(window.Cell(38, 0), QStringLiteral("37")); // no name: last
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, name);
    EXPECT_EQ(header.sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(window.Cell(0, 2), QStringLiteral("TickCount"));
    EXPECT_EQ(window.Cell(38, 0), QStringLiteral("37"));
}

TEST(ExportTableWindow, CopiesTheSelectedRowsAndShowsTheCurrentOnesDetails) {
    OpenWindow window;
    QTableView& table = window.Table();
    table.setFocus();
    table.selectRow(34);
    QTest::keyClick(&table, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_TRUE(window.Details().startsWith(QStringLiteral("Name: ?Size@Widget@@QEBAHH@Z\n"
                                                           "Demangled: public: int __cdecl")))
        << window.Details().toStdString();
    QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("ordinal\thint\tname\taddress\tforwarder\tdemangled\n"
                             "35\t34\tTickCount\t\tkernel32.GetTickCount\t\n"
                             "36\t35\t?Size@Widget@@QEBAHH@Z\t") +
                  window.Cell(35, 3) +
                  QStringLiteral("\t\tpublic: int __cdecl Widget::Size(int) const\n"));
    QTest::keyClick(&table, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(table.selectionModel()->selectedRows().size(), 39);
}

// The pane shows a name's escapes, and a copy of any part of it gives the real characters.
TEST(ExportTableWindow, CopyingFromTheDetailsPaneGivesTheRealName) {
    ScratchDir scratch;
    PeRecipe recipe;
    PeExport reversed;
    reversed.Name = "RTL_\xE2\x80\xAE\tevil\\";
    recipe.Exports.push_back(reversed);
    const std::filesystem::path dll = scratch / "reversed.dll";
    WriteFile(dll, WritePe(recipe).Bytes);
    QPointer<frmExportTable> window = frmExportTable::OpenFile(dll.u16string());
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto& table = FindControl<QTableView>(*window, "tblExports");
    table.setFocus();
    table.selectRow(0);
    auto& details = FindControl<QPlainTextEdit>(*window, "txtDetails");
    ASSERT_TRUE(
        details.toPlainText().startsWith(QStringLiteral("Name: RTL_\\u{202E}\\tevil\\\\\n")))
        << details.toPlainText().toStdString();
    const QString real = QStringLiteral("RTL_\u202E\tevil\\");
    details.setFocus();
    // The whole text, then the name alone as a mouse would select it.
    QTest::keyClick(&details, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&details, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("Name: ") + real +
                                                             QLatin1Char('\n')))
        << QApplication::clipboard()->text().toStdString();
    QTextCursor cursor = details.textCursor();
    cursor.setPosition(6);
    cursor.setPosition(6 + int(QStringLiteral("RTL_\\u{202E}\\tevil\\\\").size()),
                       QTextCursor::KeepAnchor);
    details.setTextCursor(cursor);
    QTest::keyClick(&details, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), real);
    EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasHtml());
    delete window.data();
}

TEST(ExportTableWindow, ACutCellsTooltipShowsItsWholeTextAndAnUncutOneNone) {
    OpenWindow window;
    auto& table = static_cast<ExportTableView&>(window.Table());
    EXPECT_TRUE(table.IsCut(table.model()->index(38, 2)));
    EXPECT_FALSE(table.IsCut(table.model()->index(0, 2)));
    table.scrollToBottom();
    QApplication::processEvents();
    const auto tooltipAt = [&](int row) {
        const QPoint at = table.visualRect(table.model()->index(row, 2)).center();
        QHelpEvent help(QEvent::ToolTip, at, table.viewport()->mapToGlobal(at));
        QApplication::sendEvent(table.viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // An uncut cell first: a tooltip that is hidden fades out and stays visible a while.
    EXPECT_EQ(tooltipAt(33), QString());
    EXPECT_EQ(tooltipAt(38), PlainTooltip(window.Cell(38, 2)));
}

TEST(ExportTableWindow, ADroppedFileOpensInTheWindow) {
    OpenWindow window;
    ScratchDir scratch;
    const std::filesystem::path other = scratch / "other.dll";
    WriteFile(other, WritePe(NamedExports({"First", "Second"})).Bytes);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(ToQString(other.u16string()))});
    const QPoint at = window.Window->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.Window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.Window, &drop);
    EXPECT_EQ(window.Window->windowTitle(), QStringLiteral("other.dll - Export Table"));
    EXPECT_EQ(window.Status(), QStringLiteral("2 exports"));
}

TEST(ExportTableWindow, AFileThatCannotBeReadOpensNoWindow) {
    ScratchDir scratch;
    const std::filesystem::path text = scratch / "notes.dll";
    WriteFile(text, std::string_view("plain text"));
    // The box is modal: close it from the event loop as soon as it shows.
    QTimer::singleShot(0, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("QMessageBox"))
                widget->close();
    });
    EXPECT_EQ(frmExportTable::OpenFile(text.u16string()), nullptr);
}

// The frmExportTable windows that are open.
QList<frmExportTable*> TableWindows() {
    QList<frmExportTable*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* table = qobject_cast<frmExportTable*>(widget); table && table->isVisible())
            windows << table;
    return windows;
}

TEST(ExportTableWindow, CtrlTInTheMainWindowOpensTheListedFileWithTheSelectedEntrysRow) {
    ScriptedWindow main;
    main.Window.show();
    main.Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main.Window));
    main.Open(TableDll().u16string());
    main.Services->SetListIndex(35); // ?Size@Widget@@QEBAHH@Z, ordinal 36
    QTest::keyClick(&main.List(), Qt::Key_T, Qt::ControlModifier);
    const QList<frmExportTable*> windows = TableWindows();
    ASSERT_EQ(windows.size(), 1);
    QPointer<frmExportTable> window = windows[0];
    auto& table = FindControl<QTableView>(*window, "tblExports");
    EXPECT_EQ(table.selectionModel()->currentIndex().row(), 35);
    EXPECT_EQ(table.selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(main.Services->Boxes.empty());
    // Closing the main window closes the program with every table window: they do not keep it
    // running.
    EXPECT_FALSE(window->testAttribute(Qt::WA_QuitOnClose));
    delete window.data();
}

} // namespace
} // namespace orvane::testing
