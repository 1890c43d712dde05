#include "tests/enumeration/EnumerationRun.h"

#include "common/AnsiCodePage.h"
#include "enumeration/ApiEnumeration.h"

#include <fstream>
#include <stdexcept>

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

Text PathText(const std::filesystem::path& path) {
    return FromAnsi(path.string());
}

std::vector<Text> Texts(const std::vector<std::string>& utf8) {
    std::vector<Text> texts;
    for (const auto& text : utf8)
        texts.push_back(FromAnsi(text));
    return texts;
}

void WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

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

} // namespace orvane::testing
