// The program's start: the window is the whole program, and it ends when the window closes.
#include "window/QtText.h"
#include "window/WindowResources.h"
#include "window/frmViewAPIs.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Lets desktops that go by the desktop entry (Wayland among them) show the installed icon.
    QApplication::setDesktopFileName(QStringLiteral("orvane"));
    QApplication::setWindowIcon(orvane::AppIcon());

    orvane::frmViewAPIs window;
    window.show();
    // A path on the command line (a file manager's "Open With") is listed once the window is up,
    // as if it had been typed into the Open prompt.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        QTimer::singleShot(0, &window, [&window, path = orvane::FromQString(arguments[1])] {
            window.OpenPath(path);
        });
    return QApplication::exec();
}
