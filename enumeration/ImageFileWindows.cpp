// The image file on Windows: CreateFileA, positional ReadFile, CloseHandle. A path that the ANSI
// code page cannot hold opens with CreateFileW instead, as does a native path. A 32-bit process
// on 64-bit Windows opens the file with the system's file system redirection turned off, so
// that C:\Windows\System32\x.dll names the file in System32 and not its 32-bit copy in SysWOW64.
#include "enumeration/ImageFile.h"

#include "common/AnsiCodePage.h"
#include "common/ProcAddress.h"
#include "common/SystemMessage.h"
#include "common/Utf8.h"
#include "enumeration/ExportErrors.h"

#include <algorithm>
#include <windows.h>

namespace orvane {
namespace {

constexpr DWORD MaxReadPerCall = DWORD(1) << 30;

HANDLE AsHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// The system's message for code, in UTF-8 as every description is.
std::string SystemReason(DWORD code) {
    return ToUtf8(SystemMessage(code));
}

constexpr DWORD Access = GENERIC_READ;
constexpr DWORD Sharing = FILE_SHARE_READ | FILE_SHARE_WRITE;

HANDLE OpenByAnsiPath(const std::string& path) {
    return CreateFileA(path.c_str(), Access, Sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

HANDLE OpenByWidePath(const wchar_t* path) {
    return CreateFileW(path, Access, Sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

bool IsFolder(const wchar_t* path) {
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Runs open, which opens the file that a path names, with this thread's redirection off only
// for the call; then keeps the handle only for a file on disk (a pipe, console or device reads
// differently or blocks) and reads its size. INVALID_HANDLE_VALUE with the reason otherwise,
// also when the redirection cannot be turned off: the file found then might be another one
// than the path names. folderPath, when given, is the path that open opens: Windows refuses to
// open a folder as a file with "Access is denied", so a failed open asks whether it names a
// folder, with the redirection still off, so that it asks of the folder that the open met.
template <typename OpenFn>
HANDLE OpenDiskFile(OpenFn open, const wchar_t* folderPath, std::uint64_t& size,
                    std::string& reason) {
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD error = ERROR_SUCCESS;
    bool folder = false;
    {
        const NamedPathAccess access;
        if (!access.Holds()) {
            reason = "the 32-bit file system redirection could not be turned off";
            return INVALID_HANDLE_VALUE;
        }
        file = open();
        error = GetLastError();
        folder = file == INVALID_HANDLE_VALUE && folderPath != nullptr && IsFolder(folderPath);
    }
    if (file == INVALID_HANDLE_VALUE) {
        reason = folder ? "it is a folder" : SystemReason(error);
        return INVALID_HANDLE_VALUE;
    }
    LARGE_INTEGER bytes{};
    if (GetFileType(file) != FILE_TYPE_DISK) {
        reason = "it is not a regular file";
        CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    if (!GetFileSizeEx(file, &bytes) || bytes.QuadPart < 0) {
        reason = SystemReason(GetLastError());
        CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    size = std::uint64_t(bytes.QuadPart);
    return file;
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
    static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 units");
    const auto* wide = reinterpret_cast<const wchar_t*>(path.c_str());
    std::uint64_t size = 0;
    std::string reason;
    // Open reports no reason, so it needs no look for a folder.
    const HANDLE file =
        ansiHoldsPath ? OpenDiskFile([&] { return OpenByAnsiPath(bytes); }, nullptr, size, reason)
                      : OpenDiskFile([&] { return OpenByWidePath(wide); }, nullptr, size, reason);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    return ImageFile(reinterpret_cast<std::intptr_t>(file), size);
}

Text ImageFile::FolderOf(const Text& path) {
    const std::size_t separator = path.find_last_of(u"\\/");
    return separator == Text::npos ? Text() : path.substr(0, separator + 1);
}

ImageFile ImageFile::OpenNative(const std::filesystem::path& path) {
    std::uint64_t size = 0;
    std::string reason;
    const HANDLE file =
        OpenDiskFile([&] { return OpenByWidePath(path.c_str()); }, path.c_str(), size, reason);
    if (file == INVALID_HANDLE_VALUE)
        throw FileApiError(FromUtf8("The file could not be opened: " + reason + "."));
    return ImageFile(reinterpret_cast<std::intptr_t>(file), size);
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
                                               : SystemReason(code);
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

// The WOW64 redirection switches of kernel32, looked up at run time: Windows without WOW64 has
// no such functions, and the program must still load there.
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
