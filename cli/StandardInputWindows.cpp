#include "cli/StandardInput.h"

#include "cli/CliErrors.h"
#include "common/SystemMessage.h"
#include "common/Utf8.h"

#include <algorithm>
#include <string>
#include <windows.h>

namespace orvane::cli {

std::vector<std::uint8_t> ReadStandardInput() {
    const HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
    std::vector<std::uint8_t> bytes;
    std::size_t size = 0;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return bytes;
    for (;;) {
        if (bytes.size() - size < 64 * 1024)
            bytes.resize(NextSize(bytes.size()));
        const DWORD ask = DWORD(std::min<std::size_t>(bytes.size() - size, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(handle, bytes.data() + size, ask, &got, nullptr)) {
            const DWORD error = GetLastError();
            // A pipe whose writer has closed it ends so.
            if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
                break;
            RaiseStandardInput(
                "The standard input could not be read: " + ToUtf8(SystemMessage(error)) + ".");
        }
        if (got == 0)
            break;
        size += got;
        if (size > StandardInputLimit)
            RaiseStandardInput(StandardInputTooLarge);
    }
    bytes.resize(size);
    bytes.shrink_to_fit();
    return bytes;
}

} // namespace orvane::cli
