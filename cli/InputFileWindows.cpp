// The input file on Windows: CreateFileW with the path as the user gave it, positional
// ReadFile, CloseHandle.
#include "cli/InputFile.h"

#include "common/Utf8.h"
#include "enumeration/FileApiError.h"

#include <algorithm>
#include <windows.h>

namespace orvane::cli {
namespace {

constexpr DWORD MaxReadPerCall = DWORD(1) << 30;

HANDLE AsHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// The system's message for code, without its full stop and line break.
std::string SystemMessage(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::u16string message;
    if (length != 0 && buffer)
        message.assign(reinterpret_cast<const char16_t*>(buffer), length);
    LocalFree(buffer);
    while (!message.empty() && (message.back() == u'\r' || message.back() == u'\n' ||
                                message.back() == u' ' || message.back() == u'.'))
        message.pop_back();
    if (message.empty())
        return "system error " + std::to_string(code);
    return ToUtf8(message);
}

[[noreturn]] void CannotOpen(const std::string& reason) {
    throw FileApiError(FromUtf8("The file could not be opened: " + reason + "."));
}

// kernel32's WOW64 redirection switches, looked up at run time: a Windows without WOW64 has
// none, and the program must still load there. Both are null unless this is a WOW64 process,
// the only kind whose file system is redirected.
struct Wow64Redirection {
    using DisableFn = BOOL(WINAPI*)(PVOID*);
    using RevertFn = BOOL(WINAPI*)(PVOID);
    DisableFn Disable = nullptr;
    RevertFn Revert = nullptr;
};

template <typename Fn> Fn Kernel32Function(HMODULE kernel32, const char* name) {
    // GetProcAddress hands back a generic function pointer; going through void (*)() tells the
    // compiler that the signature is known to be this one.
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

InputFile InputFile::Open(const std::filesystem::path& path) {
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD error = ERROR_SUCCESS;
    {
        const NamedPathAccess access;
        if (!access.Holds())
            CannotOpen("the 32-bit file system redirection could not be turned off");
        // Shared reading and writing, as the window opens files: another program may have it
        // open for writing.
        file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        error = GetLastError();
    }
    if (file == INVALID_HANDLE_VALUE) {
        // Windows refuses to open a folder as a file with "Access is denied".
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            CannotOpen("it is a folder");
        CannotOpen(SystemMessage(error));
    }
    LARGE_INTEGER size{};
    // Only files on disk: a pipe, console or device reads differently or blocks.
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        CannotOpen("it is not a regular file");
    }
    if (!GetFileSizeEx(file, &size) || size.QuadPart < 0) {
        error = GetLastError();
        CloseHandle(file);
        CannotOpen(SystemMessage(error));
    }
    return InputFile(reinterpret_cast<std::intptr_t>(file), std::uint64_t(size.QuadPart));
}

void InputFile::Close() noexcept {
    if (Handle != -1)
        CloseHandle(AsHandle(Handle));
    Handle = -1;
}

bool InputFile::ReadAt(std::uint64_t offset, void* out, std::size_t count) {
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

} // namespace orvane::cli
