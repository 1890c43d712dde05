#include "cli/Output.h"

#include <cerrno>
#include <unistd.h>

namespace orvane::cli {

StandardStream::StandardStream(Which which) : Stream(which) {}

bool StandardStream::Write(std::string_view utf8) {
    return WriteBytes(utf8);
}

bool StandardStream::WriteBytes(std::string_view bytes) {
    const int fd = Stream == Which::Output ? STDOUT_FILENO : STDERR_FILENO;
    while (!Failed && !bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Gone = errno == EPIPE;
            Failed = true;
        } else {
            bytes.remove_prefix(std::size_t(written));
        }
    }
    return !Failed;
}

} // namespace orvane::cli
