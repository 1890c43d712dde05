// The program's start: the window is the whole program, and it ends when the window closes.
#include "window/WindowResources.h"
#include "window/frmViewAPIs.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Lets desktops that go by the desktop entry (Wayland among them) show the installed icon.
    QApplication::setDesktopFileName(QStringLiteral("orvane"));
    QApplication::setWindowIcon(orvane::AppIcon());

    orvane::frmViewAPIs window;
    window.show();
    return QApplication::exec();
}
