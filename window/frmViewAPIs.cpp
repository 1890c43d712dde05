#include "window/frmViewAPIs.h"

#include "window/ApiListBox.h"
#include "window/ClickablePicture.h"
#include "window/DecimalText.h"
#include "window/ErrorSpan.h"
#include "window/QtWindowServices.h"
#include "window/WindowResources.h"

#include <QPushButton>

namespace orvane {
namespace {

std::unique_ptr<WindowServices> MakeQtServices(QWidget& Window, ApiListBox& List) {
    return std::make_unique<QtWindowServices>(Window, List);
}

// What follows each name in the list.
constexpr std::u16string_view EntryMark = u"(...)";

const Text AboutText = Text(u"Copyright 2026 the Orvane developers") + u"\r\n\r\n" +
                       u"You may use this program freely and pass it on unchanged." + u"\r\n" +
                       u"It comes as it is, with no warranty of any kind." + u"\r\n\r\n" +
                       u"https://orvane.example.org";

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

    connect(cmdViewAPIs, &QPushButton::clicked, this,
            [this] { Guarded(&frmViewAPIs::cmdViewAPIs_Click); });
    connect(cmdFind, &QPushButton::clicked, this, [this] { Guarded(&frmViewAPIs::cmdFind_Click); });
    connect(imgBanner, &ClickablePicture::Clicked, this,
            [this] { Guarded(&frmViewAPIs::imgBanner_Click); });

    Form_Initialize();
}

frmViewAPIs::~frmViewAPIs() = default;

void frmViewAPIs::Form_Initialize() {
    DllFile.GotAPI = [this](Text& Name, Bool16& ContinueEnum) {
        DllFile_GotApi(Name, ContinueEnum);
    };
}

void frmViewAPIs::DllFile_GotApi(Text& Name, Bool16& ContinueEnum) {
    Services->ListAddItem(Name, EntryMark);
    ContinueEnum = TrueBool;
}

void frmViewAPIs::cmdViewAPIs_Click() {
    if (LastDllPath.empty()) {
        if (!PathInfo)
            PathInfo.emplace();
        LastDllPath = PathInfo->SystemDir() + u"shell32.dll";
    }
    LastDllPath = Services->InputBox(u"Enter DLL file.", u"DLL APIs", LastDllPath);

    ErrorSpan span(Services->AppTitle());
    span.Run([this] { Services->ListClear(); });
    span.Run([this] { DllFile.EnumAPIs(LastDllPath); });
    if (const std::optional<RaisedError>& error = span.LastError())
        Services->MsgBox(error->Description, BoxWarningForeground, u"API call: " + error->Source);

    Services->SetCaption(Services->AppTitle() + u" " + DecimalText(Services->ListCount()) +
                         u" Api's");
}

void frmViewAPIs::cmdFind_Click() {
    LastFindText = Services->InputBox(u"Enter Find Text.", u"DLL APIs", LastFindText);

    const std::int32_t selected = Services->ListIndex();
    const std::int32_t count = Services->ListCount();
    std::int32_t found = Services->ListFind(LastFindText, selected + 1, count - 1);
    if (found < 0)
        found = Services->ListFind(LastFindText, 0, selected);
    if (found >= 0) {
        Services->SetListIndex(found);
        return;
    }
    Services->MsgBox(u"Seach text was not found!", BoxWarning, Text(u"DLL APIs"));
}

void frmViewAPIs::imgBanner_Click() {
    Services->MsgBox(AboutText, BoxPlain, std::nullopt);
}

void frmViewAPIs::Guarded(void (frmViewAPIs::*Handler)()) {
    ErrorSpan span(Services->AppTitle());
    span.Run([this, Handler] { (this->*Handler)(); });
    if (const std::optional<RaisedError>& error = span.LastError()) {
        ErrorSpan showing(Services->AppTitle());
        showing.Run([&] { Services->MsgBox(error->Description, BoxWarning, error->Source); });
    }
}

} // namespace orvane
