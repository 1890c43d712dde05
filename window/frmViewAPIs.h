// The program's one window: the banner, the list of exported names and the Open and Find
// commands.
#pragma once

#include "common/Bool16.h"
#include "common/Text.h"
#include "enumeration/ApiEnumeration.h"
#include "folders/FilePathInfo.h"
#include "window/WindowServices.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;

namespace orvane {

class ApiListBox;
class ClickablePicture;

class frmViewAPIs : public QWidget {
    Q_OBJECT

public:
    // Makes the services once the window's controls exist.
    using ServicesFactory =
        std::function<std::unique_ptr<WindowServices>(QWidget& Window, ApiListBox& List)>;

    // The window with the real Qt services.
    frmViewAPIs();
    explicit frmViewAPIs(const ServicesFactory& MakeServices);
    ~frmViewAPIs() override;

    // The controls' events.
    void cmdViewAPIs_Click();
    void cmdFind_Click();
    void imgBanner_Click();
    void DllFile_GotApi(Text& Name, Bool16& ContinueEnum);

private:
    void Form_Initialize();
    // Runs an event's handler; an error that escapes it is shown instead of reaching Qt, which
    // cannot carry an exception out of an event.
    void Guarded(void (frmViewAPIs::*Handler)());

    std::unique_ptr<WindowServices> Services;
    ApiEnumeration DllFile;
    std::optional<FilePathInfo> PathInfo;
    Text LastDllPath;
    Text LastFindText;

    ClickablePicture* imgBanner = nullptr;
    ApiListBox* lstAPIs = nullptr;
    QPushButton* cmdViewAPIs = nullptr;
    QPushButton* cmdFind = nullptr;
};

} // namespace orvane
