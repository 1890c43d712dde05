// An image file opened for reading; the platform layer under the export readers.
#pragma once

#include "common/Text.h"
#include "enumeration/ByteSource.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace orvane {

class ImageFile final : public ByteSource {
public:
    // Opens the file at path for reading while others may still read and write it. Nothing
    // when it cannot be opened: missing, empty path, no permission, or not a regular file.
    // The path is the window's: on POSIX also in Windows form ("C:\...\x.dll").
    static std::optional<ImageFile> Open(const Text& path);

    // The folder of the file that path names, read as Open reads it, up to and with its last
    // separator; empty when path holds none. On POSIX, a path that names nothing as it is and
    // holds a backslash is read with each backslash as a separator.
    static Text FolderOf(const Text& path);

    // Opens the file that a native path names, exactly as given. Raises RaisedError 12345
    // ("File APIs") with the system's reason when it cannot: "The file could not be opened: No
    // such file or directory.", or "...: it is a folder.", "...: it is not a regular file."
    static ImageFile OpenNative(const std::filesystem::path& path);

    ImageFile(ImageFile&& other) noexcept;
    ImageFile& operator=(ImageFile&& other) noexcept;
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;
    ~ImageFile() override;

    std::uint64_t Size() const override { return FileSize; }
    bool ReadAt(std::uint64_t offset, void* out, std::size_t count) override;
    std::string ReadFailure() const override { return Failure; }

private:
    ImageFile(std::intptr_t handle, std::uint64_t size) : Handle(handle), FileSize(size) {}
    void Close() noexcept;

    // A file descriptor on POSIX, a HANDLE on Windows; -1 when closed.
    std::intptr_t Handle = -1;
    std::uint64_t FileSize = 0;
    std::string Failure;
};

// Turns off a 32-bit program's WOW64 file system redirection on this thread while it lives, so
// that C:\Windows\System32 names the folder that it says and not its 32-bit copy in SysWOW64.
// Nothing on POSIX, nor where the process is not redirected.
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
