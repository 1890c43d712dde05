// The image file on Windows: CreateFileA, positional ReadFile, CloseHandle. A path that the ANSI
// code page cannot hold opens with CreateFileW instead. A 32-bit process on 64-bit Windows opens
// the file with the system's file system redirection turned off, so that
// C:\Windows\System32\x.dll names the file in System32 and not its 32-bit copy in SysWOW64.
#include "enumeration/ImageFile.h"

#include "common/AnsiCodePage.h"

#include <algorithm>
#include <windows.h>

namespace orvane {
namespace {

constexpr DWORD MaxReadPerCall = DWORD(1) << 30;

HANDLE AsHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::string SystemMessage(DWORD code) {
    char text[512];
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, text, sizeof text, nullptr);
    // The system's messages end in a full stop and a line break; the caller adds its own stop.
    while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' ||
                          text[length - 1] == '.' || text[length - 1] == ' '))
        --length;
    if (length == 0)
        return "system error " + std::to_string(code);
    return std::string(text, length);
}

// The WOW64 redirection switches of kernel32, looked up at run time: Windows without WOW64 has
// no such functions, and the program must still load there. Both are null unless this process
// is a WOW64 process, the only kind whose file system is redirected.
struct Wow64Redirection {
    using DisableFn = BOOL(WINAPI*)(PVOID*);
    using RevertFn = BOOL(WINAPI*)(PVOID);
    DisableFn Disable = nullptr;
    RevertFn Revert = nullptr;
};

template <typename Fn> Fn Kernel32Function(HMODULE kernel32, const char* name) {
    // GetProcAddress hands back a generic function pointer; the casts through void (*)()
    // tell the compiler that the signature is known to be this one.
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(kernel32, name)));
}

Wow64Redirection FindWow64Redirection() {
    const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    if (!kernel32)
        return {};
    using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
    const auto isWow64Process = Kernel32Function<IsWow64ProcessFn>(kernel32, "IsWow64Process");
    BOOL wow64 = FALSE;
    if (!isWow64Process || !isWow64Process(GetCurrentProcess(), &wow64) || !wow64)
        return {};
    Wow64Redirection found;
    found.Disable =
        Kernel32Function<Wow64Redirection::DisableFn>(kernel32, "Wow64DisableWow64FsRedirection");
    found.Revert =
        Kernel32Function<Wow64Redirection::RevertFn>(kernel32, "Wow64RevertWow64FsRedirection");
    if (!found.Disable || !found.Revert)
        return {};
    return found;
}

const Wow64Redirection& Redirection() {
    static const Wow64Redirection redirection = FindWow64Redirection();
    return redirection;
}

// Runs Open, which opens the file that a path names, with this thread's redirection off only
// for the call. INVALID_HANDLE_VALUE also when the redirection cannot be turned off: the file
// found then might be another one than the path names.
template <typename OpenFn> HANDLE OpenNamedFile(OpenFn open) {
    const Wow64Redirection& redirection = Redirection();
    PVOID previous = nullptr;
    if (redirection.Disable && !redirection.Disable(&previous))
        return INVALID_HANDLE_VALUE;
    const HANDLE file = open();
    if (redirection.Disable)
        redirection.Revert(previous);
    return file;
}

constexpr DWORD Access = GENERIC_READ;
constexpr DWORD Sharing = FILE_SHARE_READ | FILE_SHARE_WRITE;

HANDLE OpenByAnsiPath(const std::string& path) {
    return CreateFileA(path.c_str(), Access, Sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

HANDLE OpenByWidePath(const Text& path) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 units");
    return CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), Access, Sharing, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

std::optional<ImageFile> ImageFile::Open(const Text& path) {
    // A NUL would end the path early and name another file.
    if (path.empty() || path.find(u'\0') != Text::npos)
        return std::nullopt;
    // The ANSI functions where the ANSI code page holds every character of the path. Where it
    // does not, its conversion gives other characters ("?", or a look-alike such as "a" for
    // "\u0101") and would name no file, or another one: the wide functions take the path whole.
    const std::string bytes = ToAnsi(path);
    const bool ansiHoldsPath = !bytes.empty() && FromAnsi(bytes) == path;
    HANDLE file = ansiHoldsPath ? OpenNamedFile([&] { return OpenByAnsiPath(bytes); })
                                : OpenNamedFile([&] { return OpenByWidePath(path); });
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    LARGE_INTEGER size{};
    // Only files on disk: a pipe, console or device reads differently or blocks.
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size) || size.QuadPart < 0) {
        CloseHandle(file);
        return std::nullopt;
    }
    return ImageFile(reinterpret_cast<std::intptr_t>(file), std::uint64_t(size.QuadPart));
}

void ImageFile::Close() noexcept {
    if (Handle != -1)
        CloseHandle(AsHandle(Handle));
    Handle = -1;
}

bool ImageFile::ReadAt(std::uint64_t offset, void* out, std::size_t count) {
    auto* dest = static_cast<unsigned char*>(out);
    while (count > 0) {
        if (Handle == -1) {
            Failure = "the file is closed";
            return false;
        }
        OVERLAPPED at{};
        at.Offset = DWORD(offset & 0xFFFFFFFFu);
        at.OffsetHigh = DWORD(offset >> 32);
        const DWORD ask = DWORD(std::min<std::size_t>(count, MaxReadPerCall));
        DWORD got = 0;
        if (!ReadFile(AsHandle(Handle), dest, ask, &got, &at)) {
            const DWORD code = GetLastError();
            Failure = code == ERROR_HANDLE_EOF ? "it became shorter while it was read"
                                               : SystemMessage(code);
            return false;
        }
        if (got == 0) {
            Failure = "it became shorter while it was read";
            return false;
        }
        dest += got;
        offset += got;
        count -= got;
    }
    return true;
}

} // namespace orvane
