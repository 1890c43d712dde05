// The program's start: the window is the whole program, and it ends when the window closes.
// --help and --version answer on standard output before anything needs a display.
#include "commands/ProgramUsage.h"
#include "common/Utf8.h"
#include "window/QtText.h"
#include "window/WindowResources.h"
#include "window/frmViewAPIs.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <string_view>

int main(int argc, char* argv[]) {
    if (argc > 1) {
        const std::string_view option = argv[1];
        std::string answer;
        if (option == "--help")
            answer = orvane::ToUtf8(orvane::ProgramUsage(u"--help", u"--version"));
        else if (option == "--version")
            answer = "orvane " + orvane::ToUtf8(orvane::ProgramVersion()) + "\n";
        if (!answer.empty())
            return std::fwrite(answer.data(), 1, answer.size(), stdout) == answer.size() &&
                           std::fflush(stdout) == 0
                       ? 0
                       : 2;
    }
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
