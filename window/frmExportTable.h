// The export table window: every export of one file in a table, sorted by any column and
// filtered as the user types, with the current row's details below. Any number may be open at
// once; each is modeless and deletes itself when closed.
#pragma once

#include "commands/ExportTableCommands.h"
#include "commands/TableWindowServices.h"
#include "common/Text.h"
#include "enumeration/ExportTable.h"

#include <QWidget>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

class QDragEnterEvent;
class QDropEvent;
class QKeySequence;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;

namespace orvane {

class ExportTableModel;
class ExportTableView;

class frmExportTable : public QWidget {
    Q_OBJECT

public:
    // A new window, not yet shown and with nothing open.
    frmExportTable();
    ~frmExportTable() override;

    // Windows opened and shown, or nothing (after a box saying why) when the file cannot be
    // read: the file at Path; a table the main window has read from Path, with SelectedRow (in
    // ordinal order) selected; the file chosen in the system's file dialog.
    static frmExportTable* OpenFile(const Text& Path);
    static frmExportTable* OpenTable(const Text& Path, std::shared_ptr<const ExportTable> Table,
                                     std::optional<std::size_t> SelectedRow);
    static frmExportTable* ChooseAndOpen();
    // What the main window's Export Table... asks for: the table it listed, or, without one, a
    // file chosen in the file dialog.
    static frmExportTable* OpenRequested(const ExportTableRequest& Request);

    ExportTableCommands& Commands() { return *TableCommands; }
    // Opens another file in this window, as Ctrl+O and a drop do.
    void OpenPath(const Text& Path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static frmExportTable* ShowIfOpened(std::unique_ptr<frmExportTable> Window, bool Opened);
    void Run(const std::function<void()>& Handler);
    void AddAction(QWidget& Owner, const QString& Caption, const QKeySequence& Shortcut,
                   Qt::ShortcutContext Context, std::function<void()> Handler);
    void AddCommands();
    void SetColumnWidths();

    ExportTableModel* Model = nullptr;
    ExportTableView* tblExports = nullptr;
    QLineEdit* txtFilter = nullptr;
    QLabel* lblStatus = nullptr;
    QPlainTextEdit* txtDetails = nullptr;
    QTimer* FillTimer = nullptr;
    bool FillAfterPaint = false; // the fill waits for the table's next paint

    std::unique_ptr<TableWindowServices> Services;
    std::unique_ptr<ExportTableCommands> TableCommands;
};

} // namespace orvane
