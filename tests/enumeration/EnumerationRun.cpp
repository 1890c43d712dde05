#include "tests/enumeration/EnumerationRun.h"

#include "common/AnsiCodePage.h"
#include "enumeration/ApiEnumeration.h"

#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#endif

namespace orvane::testing {

EnumerationOutcome EnumerateFile(const std::filesystem::path& path) {
    EnumerationOutcome outcome;
    ApiEnumeration enumeration;
    enumeration.GotAPI = [&](Text& Name, Bool16&) { outcome.Names.push_back(Name); };
    Text name = PathText(path);
    try {
        enumeration.EnumAPIs(name);
    } catch (const RaisedError& error) {
        outcome.Error = error;
    }
    return outcome;
}

std::vector<Text> Texts(const std::vector<std::string>& utf8) {
    std::vector<Text> texts;
    for (const auto& text : utf8)
        texts.push_back(FromAnsi(text));
    return texts;
}

#ifdef _WIN32
// Windows has no list of a process's handles that Wine fills in (GetProcessHandleCount gives 0
// there), so the handle values are probed: they are small multiples of 4, lowest free first.
std::size_t OpenDescriptorCount() {
    // The first exception that a process throws makes Wine open handles of its own, which would
    // pass for a file left open by the run that threw.
    static const bool unwinderReady = [] {
        try {
            throw std::runtime_error("warm-up");
        } catch (const std::runtime_error&) {
        }
        return true;
    }();
    (void)unwinderReady;
    std::size_t count = 0;
    for (ULONG_PTR value = 4; value < 4096; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags))
            ++count;
    }
    return count;
}

// A handle that is still open to the file, with any sharing, makes an open that shares
// nothing fail.
bool HasDescriptorTo(const std::filesystem::path& path) {
    const HANDLE file = CreateFileW(path.wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(file);
    return false;
}
#else
std::size_t OpenDescriptorCount() {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++count;
    }
    return count;
}

bool HasDescriptorTo(const std::filesystem::path& path) {
    const auto wanted = std::filesystem::canonical(path);
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const auto target = std::filesystem::read_symlink(entry.path(), error);
        if (!error && target == wanted)
            return true;
    }
    return false;
}
#endif

} // namespace orvane::testing
