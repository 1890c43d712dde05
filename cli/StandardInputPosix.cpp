#include "cli/StandardInput.h"

#include "cli/CliErrors.h"
#include "common/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

namespace orvane::cli {

std::vector<std::uint8_t> ReadStandardInput() {
    std::vector<std::uint8_t> bytes;
    std::size_t size = 0;
    for (;;) {
        if (bytes.size() - size < 64 * 1024)
            bytes.resize(NextSize(bytes.size()));
        const ssize_t got = ::read(STDIN_FILENO, bytes.data() + size, bytes.size() - size);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            RaiseStandardInput(
                "The standard input could not be read: " + std::string(std::strerror(errno)) + ".");
        }
        if (got == 0)
            break;
        size += std::size_t(got);
        if (size > StandardInputLimit)
            RaiseStandardInput(StandardInputTooLarge);
    }
    bytes.resize(size);
    bytes.shrink_to_fit();
    return bytes;
}

} // namespace orvane::cli
