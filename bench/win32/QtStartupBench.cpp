// The Qt program's start and first listing, timed from a second process on an X server, as
// orvane_win32_startup_bench times the Win32 program under Wine:
//
//   orvane_qt_startup_bench ORVANE [ROUNDS]      (DISPLAY names the X server, e.g. Xvfb's)
//
// "start to shown": from fork to the main window, named "View API's", being mapped. "OK to
// filled": from pressing Enter in the Open prompt, which proposes the system folder's
// shell32.dll, to the caption giving the count. Keys and clicks go through the XTEST extension.
#include "bench/BenchCommon.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

using orvane::bench::NowMs;
using orvane::bench::PrintTimes;

namespace {

// XTEST, looked up at run time: only its library, not its headers, is on every machine.
using FakeKeyEvent = int (*)(Display*, unsigned int, int, unsigned long);
using FakeButtonEvent = int (*)(Display*, unsigned int, int, unsigned long);
using FakeMotionEvent = int (*)(Display*, int, int, int, unsigned long);

struct XTest {
    FakeKeyEvent Key = nullptr;
    FakeButtonEvent Button = nullptr;
    FakeMotionEvent Motion = nullptr;
};

XTest LoadXTest() {
    void* library = dlopen("libXtst.so.6", RTLD_NOW);
    if (!library)
        throw std::runtime_error("libXtst.so.6 cannot be loaded");
    XTest xtest;
    xtest.Key = reinterpret_cast<FakeKeyEvent>(dlsym(library, "XTestFakeKeyEvent"));
    xtest.Button = reinterpret_cast<FakeButtonEvent>(dlsym(library, "XTestFakeButtonEvent"));
    xtest.Motion = reinterpret_cast<FakeMotionEvent>(dlsym(library, "XTestFakeMotionEvent"));
    if (!xtest.Key || !xtest.Button || !xtest.Motion)
        throw std::runtime_error("libXtst.so.6 lacks the fake input functions");
    return xtest;
}

// Windows come and go while they are looked at: an error about one that is gone is no failure.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

// The centre of "Open DLL File..." in the window, at 96 DPI.
constexpr int OpenButtonX = 64;
constexpr int OpenButtonY = 268;

class Session {
public:
    explicit Session(const XTest& Fake) : Fake(Fake) {
        X = XOpenDisplay(nullptr);
        if (!X)
            throw std::runtime_error("cannot open the X display; is DISPLAY set?");
        XSetErrorHandler(IgnoreError);
        Root = DefaultRootWindow(X);
        XSelectInput(X, Root, SubstructureNotifyMask);
        NetWmName = XInternAtom(X, "_NET_WM_NAME", False);
        Utf8 = XInternAtom(X, "UTF8_STRING", False);
        XSync(X, False);
    }
    ~Session() { XCloseDisplay(X); }

    std::string Name(Window window) {
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        std::string name;
        if (XGetWindowProperty(X, window, NetWmName, 0, 1024, False, Utf8, &type, &format, &items,
                               &after, &data) == Success &&
            data) {
            name.assign(reinterpret_cast<char*>(data), items);
            XFree(data);
        }
        return name;
    }

    // Waits for a window of the root that is mapped and named as Match says.
    template <typename Matches> Window WaitForWindow(Matches Match, double TimeoutMs) {
        const double deadline = NowMs() + TimeoutMs;
        for (;;) {
            while (XPending(X)) {
                XEvent event;
                XNextEvent(X, &event);
                if (event.type == CreateNotify)
                    XSelectInput(X, event.xcreatewindow.window, PropertyChangeMask);
                Window candidate = 0;
                if (event.type == MapNotify)
                    candidate = event.xmap.window;
                else if (event.type == PropertyNotify && event.xproperty.atom == NetWmName)
                    candidate = event.xproperty.window;
                if (candidate && Viewable(candidate) && Match(Name(candidate)))
                    return candidate;
            }
            WaitForEvent(deadline);
        }
    }

    // Waits until Window's name matches.
    template <typename Matches>
    std::string WaitForName(Window window, Matches Match, double TimeoutMs) {
        const double deadline = NowMs() + TimeoutMs;
        for (;;) {
            const std::string name = Name(window);
            if (Match(name))
                return name;
            while (XPending(X)) {
                XEvent event;
                XNextEvent(X, &event);
            }
            WaitForEvent(deadline);
        }
    }

    void Click(Window window, int x, int y) {
        int rootX, rootY;
        Window child;
        XTranslateCoordinates(X, window, Root, x, y, &rootX, &rootY, &child);
        Fake.Motion(X, -1, rootX, rootY, 0);
        Fake.Button(X, 1, True, 0);
        Fake.Button(X, 1, False, 0);
        XFlush(X);
    }

    void Focus(Window window) {
        XSetInputFocus(X, window, RevertToParent, CurrentTime);
        XSync(X, False);
    }

    void PressReturn() {
        const KeyCode key = XKeysymToKeycode(X, XK_Return);
        Fake.Key(X, key, True, 0);
        Fake.Key(X, key, False, 0);
        XFlush(X);
    }

private:
    bool Viewable(Window window) {
        XWindowAttributes attributes;
        return XGetWindowAttributes(X, window, &attributes) && attributes.map_state == IsViewable;
    }

    void WaitForEvent(double deadline) {
        const double left = deadline - NowMs();
        if (left <= 0)
            throw std::runtime_error("timed out waiting for a window");
        pollfd descriptor{ConnectionNumber(X), POLLIN, 0};
        poll(&descriptor, 1, std::min(static_cast<int>(left) + 1, 10));
    }

    const XTest& Fake;
    Display* X;
    Window Root;
    Atom NetWmName;
    Atom Utf8;
};

bool IsCounted(const std::string& name) {
    return name.size() > 6 && name.ends_with(" Api's") &&
           name.find_first_of("0123456789") != std::string::npos;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s ORVANE [ROUNDS]\n", argv[0]);
        return 2;
    }
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    std::vector<double> shown, filled;
    std::string caption;
    pid_t child = 0;
    try {
        const XTest fake = LoadXTest();
        Session session(fake);
        for (int round = 0; round <= rounds; ++round) {
            const double start = NowMs();
            child = fork();
            if (child == 0) {
                setenv("QT_QPA_PLATFORM", "xcb", 1);
                const int quiet = open("/dev/null", O_WRONLY);
                dup2(quiet, STDOUT_FILENO);
                dup2(quiet, STDERR_FILENO);
                execl(argv[1], argv[1], static_cast<char*>(nullptr));
                _exit(127);
            }
            const Window main = session.WaitForWindow(
                [](const std::string& name) { return name == "View API's"; }, 30000);
            const double up = NowMs();
            session.Click(main, OpenButtonX, OpenButtonY);
            const Window prompt = session.WaitForWindow(
                [](const std::string& name) { return name == "DLL APIs"; }, 10000);
            session.Focus(prompt);
            usleep(100000); // the prompt takes the focus before the key comes
            const double ok = NowMs();
            session.PressReturn();
            caption = session.WaitForName(main, IsCounted, 10000);
            const double done = NowMs();
            kill(child, SIGTERM);
            waitpid(child, nullptr, 0);
            child = 0;
            if (round == 0)
                continue; // warm-up
            shown.push_back(up - start);
            filled.push_back(done - ok);
        }
    } catch (const std::exception& error) {
        if (child > 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        std::fprintf(stderr, "orvane_qt_startup_bench: %s\n", error.what());
        return 1;
    }
    std::printf("Qt, %d rounds, caption \"%s\"\n", rounds, caption.c_str());
    PrintTimes("start to shown", shown);
    PrintTimes("OK to filled", filled);
    return 0;
}
