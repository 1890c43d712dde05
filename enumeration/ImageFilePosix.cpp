// The image file on POSIX: positional reads of a regular file, never a memory map, so that a
// file another program shortens meanwhile gives an error instead of a fault.
#include "enumeration/ImageFile.h"

#include "common/AnsiCodePage.h"
#include "common/Utf8.h"
#include "enumeration/ExportErrors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane {
namespace {

// One read asks for at most this much; Linux hands out less than 2 GiB per call anyway.
constexpr std::size_t MaxReadPerCall = std::size_t(1) << 30;
// A read interrupted this often in a row is taken as failed rather than retried forever.
constexpr int MaxInterruptions = 100;

// A descriptor for a regular file at path, or -1 with the reason in reason. Non-blocking, so
// that a FIFO cannot hang the open; no controlling terminal, so that naming a terminal device
// has no side effect.
int OpenRegularFile(const char* path, std::uint64_t& size, std::string& reason) {
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        reason = std::strerror(errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        reason = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode) || info.st_size < 0) {
        reason = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
        ::close(fd);
        return -1;
    }
    size = std::uint64_t(info.st_size);
    return fd;
}

} // namespace

std::optional<ImageFile> ImageFile::Open(const Text& path) {
    std::string bytes = ToAnsi(path);
    // A NUL would end the path early and name another file.
    if (bytes.empty() || bytes.find('\0') != std::string::npos)
        return std::nullopt;
    std::uint64_t size = 0;
    std::string reason;
    int fd = OpenRegularFile(bytes.c_str(), size, reason);
    // Paths come in Windows form too ("C:\...\system32\x.dll" from the folder layer): read each
    // backslash as a separator, once.
    if (fd < 0 && bytes.find('\\') != std::string::npos) {
        std::replace(bytes.begin(), bytes.end(), '\\', '/');
        fd = OpenRegularFile(bytes.c_str(), size, reason);
    }
    if (fd < 0)
        return std::nullopt;
    return ImageFile(fd, size);
}

Text ImageFile::FolderOf(const Text& path) {
    Text read = path;
    struct stat info {};
    const std::string bytes = ToAnsi(path);
    if (bytes.find('\0') == std::string::npos && ::stat(bytes.c_str(), &info) != 0)
        std::replace(read.begin(), read.end(), u'\\', u'/');
    const std::size_t separator = read.rfind(u'/');
    return separator == Text::npos ? Text() : read.substr(0, separator + 1);
}

ImageFile ImageFile::OpenNative(const std::filesystem::path& path) {
    std::uint64_t size = 0;
    std::string reason;
    const int fd = OpenRegularFile(path.c_str(), size, reason);
    if (fd < 0)
        throw FileApiError(FromUtf8("The file could not be opened: " + reason + "."));
    return ImageFile(fd, size);
}

void ImageFile::Close() noexcept {
    if (Handle >= 0)
        ::close(int(Handle));
    Handle = -1;
}

bool ImageFile::ReadAt(std::uint64_t offset, void* out, std::size_t count) {
    auto* dest = static_cast<unsigned char*>(out);
    int interruptions = 0;
    while (count > 0) {
        if (Handle < 0) {
            Failure = "the file is closed";
            return false;
        }
        if (offset > std::uint64_t(INT64_MAX)) {
            Failure = "the position lies beyond what the system can read";
            return false;
        }
        const ssize_t got =
            ::pread(int(Handle), dest, std::min(count, MaxReadPerCall), off_t(offset));
        if (got < 0) {
            if (errno == EINTR && ++interruptions < MaxInterruptions)
                continue;
            Failure = std::strerror(errno);
            return false;
        }
        if (got == 0) {
            Failure = "it became shorter while it was read";
            return false;
        }
        interruptions = 0;
        dest += got;
        offset += std::uint64_t(got);
        count -= std::size_t(got);
    }
    return true;
}

// POSIX redirects no path.
NamedPathAccess::NamedPathAccess() = default;
NamedPathAccess::~NamedPathAccess() = default;

} // namespace orvane
