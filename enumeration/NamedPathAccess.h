// Turns off a 32-bit program's WOW64 file system redirection on this thread while it lives, so
// that C:\Windows\System32 names the folder that it says and not its 32-bit copy in SysWOW64.
// Nothing on POSIX, nor where the process is not redirected.
#pragma once

namespace orvane {

class NamedPathAccess {
public:
    NamedPathAccess();
    ~NamedPathAccess();
    NamedPathAccess(const NamedPathAccess&) = delete;
    NamedPathAccess& operator=(const NamedPathAccess&) = delete;

    // False when the redirection is on and could not be turned off: a path might then name
    // another file than it says.
    bool Holds() const { return Held; }

private:
#if defined(_WIN32)
    // What the system gave when the redirection was turned off, to turn it back on with.
    void* Previous = nullptr;
    bool Turned = false;
#endif
    bool Held = true;
};

} // namespace orvane
