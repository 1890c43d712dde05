// Keeps a Wine prefix's desktop up while tools/test-windows runs a suite in it. Wine closes the
// desktop about a second after the last program that uses it ends, and the next one to need it
// starts it again and waits for it; a 32-bit program waits the full 10 s there, longer than
// GoogleTest's test discovery allows. This program holds the desktop, says so on its output,
// and sleeps until the script ends it. It opens no window and reads no input.
#include <cstdio>
#include <windows.h>

int main() {
    if (!GetDesktopWindow()) {
        std::fprintf(stderr, "no desktop window: error %lu\n", GetLastError());
        return 1;
    }
    std::puts("desktop ready");
    std::fflush(stdout);
    Sleep(INFINITE);
    return 0;
}
