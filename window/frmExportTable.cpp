#include "window/frmExportTable.h"

#include "window/DroppedFile.h"
#include "window/ExportTableModel.h"
#include "window/ExportTableView.h"
#include "window/QtTableWindowServices.h"
#include "window/QtText.h"
#include "window/UnescapingTextEdit.h"
#include "window/WindowResources.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <chrono>

namespace orvane {

frmExportTable::frmExportTable() {
    setObjectName(QStringLiteral("frmExportTable"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The main window alone ends the program; table windows close with it.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowIcon(AppIcon());
    setWindowTitle(ToQString(TableCaptionSuffix).mid(3));

    txtFilter = new QLineEdit(this);
    txtFilter->setObjectName(QStringLiteral("txtFilter"));
    txtFilter->setPlaceholderText(QStringLiteral("Filter"));
    txtFilter->setClearButtonEnabled(true);

    Model = new ExportTableModel(this);
    tblExports = new ExportTableView(this);
    tblExports->setObjectName(QStringLiteral("tblExports"));
    tblExports->setModel(Model);

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setTextFormat(Qt::PlainText);
    lblStatus->setWordWrap(true);

    txtDetails = new UnescapingTextEdit(this);
    txtDetails->setObjectName(QStringLiteral("txtDetails"));
    txtDetails->setReadOnly(true);
    txtDetails->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtDetails->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    txtDetails->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtDetails->setFixedHeight(txtDetails->fontMetrics().lineSpacing() * 6 + 12);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtFilter);
    layout->addWidget(tblExports, 1);
    layout->addWidget(lblStatus);
    layout->addWidget(txtDetails);

    // "Resolves to" fills in slices of a few milliseconds between the window's events, from the
    // table's first paint after it was asked, so that the rows show as soon as without it.
    FillTimer = new QTimer(this);
    FillTimer->setInterval(0);
    connect(FillTimer, &QTimer::timeout, this, [this] {
        bool more = false;
        Run([&] { more = TableCommands->FillResolved(std::chrono::milliseconds(5)); });
        if (!more)
            FillTimer->stop();
    });

    Services = std::make_unique<QtTableWindowServices>(QtTableWindowServices::Controls{
        *this, *tblExports, *Model, *txtFilter, *lblStatus, *txtDetails, [this] {
            FillAfterPaint = true;
            tblExports->viewport()->update();
        }});
    tblExports->viewport()->installEventFilter(this);
    TableCommands = std::make_unique<ExportTableCommands>(*Services);
    Model->SetCommands(*TableCommands);

    connect(txtFilter, &QLineEdit::textChanged, this, [this](const QString& text) {
        Run([this, filter = FromQString(text)] { TableCommands->SetFilter(filter); });
    });
    connect(tblExports->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { Run([this, section] { TableCommands->SortBy(section); }); });
    connect(tblExports->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { Run([this] { TableCommands->CurrentRowChanged(); }); });

    AddCommands();
    SetColumnWidths();
    setAcceptDrops(true);
    setTabOrder(txtFilter, tblExports);
    setTabOrder(tblExports, txtDetails);
    tblExports->setFocus();

    // A generous first size, within the screen.
    QSize size(fontMetrics().averageCharWidth() * 150, fontMetrics().height() * 40);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);
}

frmExportTable::~frmExportTable() = default;

void frmExportTable::SetColumnWidths() {
    // In average characters: room for the usual ordinal, hint, name, address and forwarder.
    constexpr std::array<int, TableColumnCount> Characters = {8, 7, 40, 12, 28, 44, 40};
    const int character = fontMetrics().averageCharWidth();
    for (int column = 0; column < TableColumnCount; ++column)
        tblExports->setColumnWidth(column, Characters[std::size_t(column)] * character + 12);
}

void frmExportTable::Run(const std::function<void()>& Handler) {
    TableCommands->Guarded(Handler);
}

void frmExportTable::AddAction(QWidget& Owner, const QString& Caption, const QKeySequence& Shortcut,
                               Qt::ShortcutContext Context, std::function<void()> Handler) {
    auto* action = new QAction(Caption, &Owner);
    if (!Shortcut.isEmpty())
        action->setShortcut(Shortcut);
    action->setShortcutContext(Context);
    connect(action, &QAction::triggered, this, std::move(Handler));
    Owner.addAction(action);
}

void frmExportTable::AddCommands() {
    // The table's context menu; Ctrl+C copies rows while the table has the focus, and the
    // filter's or the details' text elsewhere.
    tblExports->setContextMenuPolicy(Qt::ActionsContextMenu);
    AddAction(*tblExports, QStringLiteral("Copy"), QKeySequence::Copy, Qt::WidgetShortcut,
              [this] { Run([this] { TableCommands->CopySelected(); }); });
    AddAction(*tblExports, QStringLiteral("Copy Names"), QKeySequence(), Qt::WidgetShortcut,
              [this] { Run([this] { TableCommands->CopySelectedNames(); }); });
    AddAction(*tblExports, QStringLiteral("Select All"), QKeySequence::SelectAll,
              Qt::WidgetShortcut, [this] { tblExports->selectAll(); });
    AddAction(*tblExports, QStringLiteral("System Folder..."), QKeySequence(), Qt::WidgetShortcut,
              [this] { Run([this] { TableCommands->ChooseSystemFolder(); }); });

    // Keys that work anywhere in the window.
    AddAction(*this, QStringLiteral("Filter"), QKeySequence::Find, Qt::WindowShortcut, [this] {
        txtFilter->setFocus(Qt::ShortcutFocusReason);
        txtFilter->selectAll();
    });
    AddAction(*this, QStringLiteral("Clear Filter or Close"), QKeySequence(Qt::Key_Escape),
              Qt::WindowShortcut, [this] { Run([this] { TableCommands->Escape(); }); });
    AddAction(*this, QStringLiteral("Close"), QKeySequence(Qt::CTRL | Qt::Key_W),
              Qt::WindowShortcut, [this] { close(); });
    AddAction(*this, QStringLiteral("Open File..."), QKeySequence::Open, Qt::WindowShortcut,
              [this] { Run([this] { TableCommands->ChooseAndOpen(); }); });
}

void frmExportTable::OpenPath(const Text& Path) {
    Run([this, Path] { TableCommands->OpenPath(Path); });
}

frmExportTable* frmExportTable::ShowIfOpened(std::unique_ptr<frmExportTable> Window, bool Opened) {
    if (!Opened)
        return nullptr;
    frmExportTable* shown = Window.release();
    shown->show();
    shown->raise();
    shown->activateWindow();
    return shown;
}

frmExportTable* frmExportTable::OpenFile(const Text& Path) {
    auto window = std::make_unique<frmExportTable>();
    bool opened = false;
    window->Run([&] { opened = window->Commands().OpenPath(Path); });
    return ShowIfOpened(std::move(window), opened);
}

frmExportTable* frmExportTable::OpenTable(const Text& Path,
                                          std::shared_ptr<const ExportTable> Table,
                                          std::optional<std::size_t> SelectedRow) {
    auto window = std::make_unique<frmExportTable>();
    bool opened = false;
    window->Run([&] { opened = window->Commands().OpenTable(Path, Table, SelectedRow); });
    return ShowIfOpened(std::move(window), opened);
}

frmExportTable* frmExportTable::ChooseAndOpen() {
    auto window = std::make_unique<frmExportTable>();
    bool opened = false;
    window->Run([&] { opened = window->Commands().ChooseAndOpen(); });
    return ShowIfOpened(std::move(window), opened);
}

frmExportTable* frmExportTable::OpenRequested(const ExportTableRequest& Request) {
    if (Request.Table)
        return OpenTable(Request.Path, Request.Table, Request.SelectedRow);
    return ChooseAndOpen();
}

bool frmExportTable::eventFilter(QObject* watched, QEvent* event) {
    // The timer's first step comes once this paint is done.
    if (FillAfterPaint && event->type() == QEvent::Paint && watched == tblExports->viewport()) {
        FillAfterPaint = false;
        FillTimer->start();
    }
    return QWidget::eventFilter(watched, event);
}

void frmExportTable::dragEnterEvent(QDragEnterEvent* event) {
    if (FirstLocalFile(event->mimeData()))
        event->acceptProposedAction();
}

void frmExportTable::dropEvent(QDropEvent* event) {
    if (const std::optional<QString> path = FirstLocalFile(event->mimeData())) {
        event->acceptProposedAction();
        OpenPath(FromQString(*path));
    }
}

} // namespace orvane
