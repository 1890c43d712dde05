// The input file on POSIX: positional reads of a regular file, never a memory map, so that a
// file another program shortens meanwhile gives an error instead of a fault.
#include "cli/InputFile.h"

#include "enumeration/FileApiError.h"

#include "common/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane::cli {
namespace {

constexpr std::size_t MaxReadPerCall = std::size_t(1) << 30;
// A read interrupted this often in a row is taken as failed rather than retried forever.
constexpr int MaxInterruptions = 100;

[[noreturn]] void CannotOpen(const std::string& reason) {
    throw FileApiError(FromUtf8("The file could not be opened: " + reason + "."));
}

} // namespace

InputFile InputFile::Open(const std::filesystem::path& path) {
    // Non-blocking, so that a FIFO cannot hang the open; no controlling terminal, so that
    // naming a terminal device has no side effect.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        CannotOpen(std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        CannotOpen(std::strerror(error));
    }
    if (!S_ISREG(info.st_mode) || info.st_size < 0) {
        ::close(fd);
        CannotOpen(S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file");
    }
    return InputFile(fd, std::uint64_t(info.st_size));
}

void InputFile::Close() noexcept {
    if (Handle >= 0)
        ::close(int(Handle));
    Handle = -1;
}

bool InputFile::ReadAt(std::uint64_t offset, void* out, std::size_t count) {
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

} // namespace orvane::cli
