#include "window/frmViewAPIs.h"

#include "window/ApiListBox.h"
#include "window/ClickablePicture.h"
#include "window/QtWindowServices.h"
#include "window/WindowResources.h"

#include <QPushButton>

namespace orvane {
namespace {

std::unique_ptr<WindowServices> MakeQtServices(QWidget& Window, ApiListBox& List) {
    return std::make_unique<QtWindowServices>(Window, List);
}

} // namespace

frmViewAPIs::frmViewAPIs() : frmViewAPIs(MakeQtServices) {}

frmViewAPIs::frmViewAPIs(const ServicesFactory& MakeServices) {
    setObjectName(QStringLiteral("frmViewAPIs"));
    setWindowTitle(QStringLiteral("View API's"));
    // A fixed single border: a close button, no minimise or maximise button, no resizing.
    // On Windows the close button and the title-bar icon come only with the system menu.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(260, 287);
    setWindowIcon(AppIcon());

    imgBanner = new ClickablePicture(this);
    imgBanner->setObjectName(QStringLiteral("imgBanner"));
    imgBanner->setGeometry(0, 0, 260, 40);
    imgBanner->setPixmap(BannerPicture());
    imgBanner->setCursor(BannerCursor());

    lstAPIs = new ApiListBox(this);
    lstAPIs->setObjectName(QStringLiteral("lstAPIs"));
    lstAPIs->setGeometry(8, 48, 241, 199);

    cmdViewAPIs = new QPushButton(QStringLiteral("Open DLL File..."), this);
    cmdViewAPIs->setObjectName(QStringLiteral("cmdViewAPIs"));
    cmdViewAPIs->setGeometry(8, 256, 113, 25);

    cmdFind = new QPushButton(QStringLiteral("Find..."), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setGeometry(136, 256, 113, 25);

    for (QPushButton* button : {cmdViewAPIs, cmdFind}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setTabOrder(lstAPIs, cmdViewAPIs);
    setTabOrder(cmdViewAPIs, cmdFind);
    lstAPIs->setFocus();

    Services = MakeServices(*this, *lstAPIs);

    Commands = std::make_unique<ViewAPIsCommands>(*Services);

    connect(cmdViewAPIs, &QPushButton::clicked, this, &frmViewAPIs::cmdViewAPIs_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmViewAPIs::cmdFind_Click);
    connect(imgBanner, &ClickablePicture::Clicked, this, &frmViewAPIs::imgBanner_Click);
}

frmViewAPIs::~frmViewAPIs() = default;

} // namespace orvane
