#include "window/frmViewAPIs.h"

#include "commands/ListMenuItems.h"
#include "commands/WindowLayout.h"
#include "window/ApiListBox.h"
#include "window/ClickablePicture.h"
#include "window/DroppedFile.h"
#include "window/QtWindowServices.h"
#include "window/WindowResources.h"

#include "window/QtText.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QPushButton>
#include <QRect>

#include <optional>

namespace orvane {
namespace {

std::unique_ptr<WindowServices> MakeQtServices(QWidget& Window, ApiListBox& List) {
    return std::make_unique<QtWindowServices>(Window, List);
}

QRect ToQRect(const LayoutRect& Rect) {
    return QRect(Rect.Left, Rect.Top, Rect.Width, Rect.Height);
}

} // namespace

frmViewAPIs::frmViewAPIs() : frmViewAPIs(MakeQtServices) {}

frmViewAPIs::frmViewAPIs(const ServicesFactory& MakeServices) {
    setObjectName(QStringLiteral("frmViewAPIs"));
    setWindowTitle(ToQString(WindowCaption));
    // A fixed single border: a close button, no minimise or maximise button, no resizing.
    // On Windows the close button and the title-bar icon come only with the system menu.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ClientWidth, ClientHeight);
    setWindowIcon(AppIcon());

    imgBanner = new ClickablePicture(this);
    imgBanner->setObjectName(QStringLiteral("imgBanner"));
    imgBanner->setGeometry(ToQRect(BannerRect));
    imgBanner->setPixmap(BannerPicture());
    imgBanner->setCursor(BannerCursor());

    lstAPIs = new ApiListBox(this);
    lstAPIs->setObjectName(QStringLiteral("lstAPIs"));
    lstAPIs->setGeometry(ToQRect(ListRect));

    cmdViewAPIs = new QPushButton(ToQString(OpenButtonCaption), this);
    cmdViewAPIs->setObjectName(QStringLiteral("cmdViewAPIs"));
    cmdViewAPIs->setGeometry(ToQRect(OpenButtonRect));

    cmdFind = new QPushButton(ToQString(FindButtonCaption), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setGeometry(ToQRect(FindButtonRect));

    for (QPushButton* button : {cmdViewAPIs, cmdFind}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setTabOrder(lstAPIs, cmdViewAPIs);
    setTabOrder(cmdViewAPIs, cmdFind);
    lstAPIs->setFocus();

    Services = MakeServices(*this, *lstAPIs);

    Commands = std::make_unique<ViewAPIsCommands>(*Services, [] { return FilePathInfo(); });

    connect(cmdViewAPIs, &QPushButton::clicked, this, &frmViewAPIs::cmdViewAPIs_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmViewAPIs::cmdFind_Click);
    connect(imgBanner, &ClickablePicture::Clicked, this, &frmViewAPIs::imgBanner_Click);
    // Enter on an entry, or a double-click.
    connect(lstAPIs, &QAbstractItemView::activated, this,
            [this] { Run(&ViewAPIsCommands::ShowDetails); });

    AddCommands();
    setAcceptDrops(true);
}

frmViewAPIs::~frmViewAPIs() {
    // The list shows the commands' entries, which go before the list does.
    lstAPIs->Clear();
}

void frmViewAPIs::Run(void (ViewAPIsCommands::*Command)()) {
    Commands->Guarded(Command);
}

// A shortcut works anywhere in the window that holds Owner (QAction's own context).
void frmViewAPIs::AddAction(QWidget& Owner, const QString& Caption, const QKeySequence& Shortcut,
                            std::function<void()> Handler) {
    auto* action = new QAction(Caption, &Owner);
    if (!Shortcut.isEmpty())
        action->setShortcut(Shortcut);
    connect(action, &QAction::triggered, this, std::move(Handler));
    Owner.addAction(action);
}

void frmViewAPIs::AddCommands() {
    // The list's context menu. Its items stay enabled: those that need an entry do nothing
    // without one.
    lstAPIs->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const ListMenuItem& item : ListMenuItems) {
        if (item.IsSeparator()) {
            auto* separator = new QAction(lstAPIs);
            separator->setSeparator(true);
            lstAPIs->addAction(separator);
            continue;
        }
        AddAction(*lstAPIs, ToQString(item.Caption),
                  QKeySequence(ToQString(item.Key), QKeySequence::PortableText),
                  [this, handler = item.Handler] { Run(handler); });
    }

    // Keys that work anywhere in the window.
    AddAction(*this, QStringLiteral("Find"), QKeySequence(Qt::CTRL | Qt::Key_F),
              [this] { cmdFind_Click(); });
    AddAction(*this, QStringLiteral("Find Next"), QKeySequence(Qt::Key_F3),
              [this] { Run(&ViewAPIsCommands::FindNext); });
    AddAction(*this, QStringLiteral("Find Previous"), QKeySequence(Qt::SHIFT | Qt::Key_F3),
              [this] { Run(&ViewAPIsCommands::FindPrevious); });
    AddAction(*this, QStringLiteral("About"), QKeySequence(Qt::Key_F1),
              [this] { Run(&ViewAPIsCommands::imgBanner_Click); });
    AddAction(*this, QStringLiteral("Open File..."), QKeySequence::Open,
              [this] { Run(&ViewAPIsCommands::ChooseAndOpen); });
}

void frmViewAPIs::dragEnterEvent(QDragEnterEvent* event) {
    if (FirstLocalFile(event->mimeData()))
        event->acceptProposedAction();
}

void frmViewAPIs::dropEvent(QDropEvent* event) {
    // Of several files dropped, the first is listed.
    if (const std::optional<QString> path = FirstLocalFile(event->mimeData())) {
        event->acceptProposedAction();
        OpenPath(FromQString(*path));
    }
}

} // namespace orvane
