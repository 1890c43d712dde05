// The WOW64 redirection switches of kernel32, looked up at run time: Windows without WOW64 has
// no such functions, and the program must still load there.
#include "enumeration/NamedPathAccess.h"

#include "common/ProcAddress.h"

#include <windows.h>

namespace orvane {
namespace {

// Both are null unless this process is a WOW64 process, the only kind whose file system is
// redirected.
struct Wow64Redirection {
    using DisableFn = BOOL(WINAPI*)(PVOID*);
    using RevertFn = BOOL(WINAPI*)(PVOID);
    DisableFn Disable = nullptr;
    RevertFn Revert = nullptr;
};

Wow64Redirection FindWow64Redirection() {
    const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    if (!kernel32)
        return {};
    using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
    const auto isWow64Process = ProcAddress<IsWow64ProcessFn>(kernel32, "IsWow64Process");
    BOOL wow64 = FALSE;
    if (!isWow64Process || !isWow64Process(GetCurrentProcess(), &wow64) || !wow64)
        return {};
    Wow64Redirection found;
    found.Disable =
        ProcAddress<Wow64Redirection::DisableFn>(kernel32, "Wow64DisableWow64FsRedirection");
    found.Revert =
        ProcAddress<Wow64Redirection::RevertFn>(kernel32, "Wow64RevertWow64FsRedirection");
    if (!found.Disable || !found.Revert)
        return {};
    return found;
}

const Wow64Redirection& Redirection() {
    static const Wow64Redirection redirection = FindWow64Redirection();
    return redirection;
}

} // namespace

NamedPathAccess::NamedPathAccess() {
    const Wow64Redirection& redirection = Redirection();
    if (!redirection.Disable)
        return;
    Turned = redirection.Disable(&Previous) != FALSE;
    Held = Turned;
}

NamedPathAccess::~NamedPathAccess() {
    if (Turned)
        Redirection().Revert(Previous);
}

} // namespace orvane
