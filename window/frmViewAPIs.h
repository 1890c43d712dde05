// The program's one window: the banner, the list of exported names and the Open and Find
// commands.
#pragma once

#include "commands/ViewAPIsCommands.h"
#include "commands/WindowServices.h"
#include "common/Bool16.h"
#include "common/Text.h"

#include <QWidget>

#include <functional>
#include <memory>

class QDragEnterEvent;
class QDropEvent;
class QKeySequence;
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

    // The controls' events, handled by the shared commands.
    void cmdViewAPIs_Click() { Commands->Guarded(&ViewAPIsCommands::cmdViewAPIs_Click); }
    void cmdFind_Click() { Commands->Guarded(&ViewAPIsCommands::cmdFind_Click); }
    void imgBanner_Click() { Commands->Guarded(&ViewAPIsCommands::imgBanner_Click); }
    // The commands behind the controls.
    ViewAPIsCommands& Behaviour() { return *Commands; }
    // Lists a file as if its path had been typed into the Open prompt.
    void OpenPath(const Text& Path) {
        Commands->Guarded([this, Path] { Commands->OpenPath(Path); });
    }

protected:
    // A file dropped on the window is listed as if its path had been typed into the prompt.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Run(void (ViewAPIsCommands::*Command)());
    // The list's context menu and the window's keys.
    void AddCommands();
    void AddAction(QWidget& Owner, const QString& Caption, const QKeySequence& Shortcut,
                   std::function<void()> Handler);

    std::unique_ptr<WindowServices> Services;
    std::unique_ptr<ViewAPIsCommands> Commands;

    ClickablePicture* imgBanner = nullptr;
    ApiListBox* lstAPIs = nullptr;
    QPushButton* cmdViewAPIs = nullptr;
    QPushButton* cmdFind = nullptr;
};

} // namespace orvane
