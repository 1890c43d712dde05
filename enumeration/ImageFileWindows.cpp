// The image file on Windows: CreateFileA, positional ReadFile, CloseHandle.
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

} // namespace

std::optional<ImageFile> ImageFile::Open(const Text& path) {
    const std::string bytes = ToAnsi(path);
    // A NUL would end the path early and name another file.
    if (bytes.empty() || bytes.find('\0') != std::string::npos)
        return std::nullopt;
    HANDLE file = CreateFileA(bytes.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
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
