// A file that orvane-exports reads: opened as the command line or a folder names it, with the
// system's reason when it cannot be. On Windows the path is wide, so that any file name the
// user can see opens, and a 32-bit program reads the file that the path names, not its WOW64
// copy, as the window does.
#pragma once

#include "enumeration/ByteSource.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace orvane::cli {

class InputFile final : public ByteSource {
public:
    // Opens a regular file for reading while others may still read and write it. Raises
    // RaisedError 12345 ("File APIs") when it cannot: "The file could not be opened: No such
    // file or directory.", or "...: it is a folder.", "...: it is not a regular file."
    static InputFile Open(const std::filesystem::path& path);

    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() override;

    std::uint64_t Size() const override { return FileSize; }
    bool ReadAt(std::uint64_t offset, void* out, std::size_t count) override;
    std::string ReadFailure() const override { return Failure; }

private:
    InputFile(std::intptr_t handle, std::uint64_t size) : Handle(handle), FileSize(size) {}
    void Close() noexcept;

    // A file descriptor on POSIX, a HANDLE on Windows; -1 when closed.
    std::intptr_t Handle = -1;
    std::uint64_t FileSize = 0;
    std::string Failure;
};

// Turns off a 32-bit program's WOW64 file system redirection on this thread while it lives, so
// that C:\Windows\System32 names the folder that it says; nothing elsewhere. Folders are read
// under it too.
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
    void* Previous = nullptr;
    bool Turned = false;
    bool Held = true;
};

} // namespace orvane::cli
