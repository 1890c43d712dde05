#include "cli/Inputs.h"

#include "common/Utf8.h"
#include "enumeration/NamedPathAccess.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

#if defined(_WIN32)
#include "common/SystemMessage.h"
#endif

namespace orvane::cli {
namespace {

namespace fs = std::filesystem;

std::string FolderError(const std::error_code& error) {
#if defined(_WIN32)
    // mingw's message() for a system error is the system's text in the ANSI code page, and the
    // output is UTF-8: the system's words are asked for as UTF-16 instead.
    if (error.category() == std::system_category())
        return "The folder could not be read: " +
               ToUtf8(SystemMessage(static_cast<std::uint32_t>(error.value()))) + ".";
#endif
    return "The folder could not be read: " + error.message() + ".";
}

void AddFolder(const fs::path& folder, const std::string& shown, bool recursive,
               std::vector<Input>& files) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    std::vector<fs::directory_entry> found;
    for (; !error && entries != fs::directory_iterator(); entries.increment(error))
        found.push_back(*entries);
    if (error) {
        files.push_back({folder, shown, true, FolderError(error)});
        return;
    }
    std::sort(found.begin(), found.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) {
                  return a.path().filename() < b.path().filename();
              });
    for (const fs::directory_entry& entry : found) {
        const fs::path& path = entry.path();
        std::error_code statusError;
        // A link to a folder is not followed; a link to a file is read as the file.
        if (entry.is_directory(statusError) && !entry.is_symlink(statusError)) {
            if (recursive)
                AddFolder(path, ShownPath(path), recursive, files);
        } else if (entry.is_regular_file(statusError)) {
            files.push_back({path, ShownPath(path), true, std::nullopt});
        }
    }
}

} // namespace

#if defined(_WIN32)
std::string ShownPath(const fs::path& path) {
    const std::wstring& native = path.native();
    return ToUtf8(
        std::u16string_view(reinterpret_cast<const char16_t*>(native.data()), native.size()));
}

fs::path ArgumentPath(const std::string& argument) {
    const Text text = FromUtf8(argument);
    return fs::path(std::wstring(text.begin(), text.end()));
}
#else
std::string ShownPath(const fs::path& path) {
    return path.native();
}

fs::path ArgumentPath(const std::string& argument) {
    return fs::path(argument);
}
#endif

InputList ExpandArguments(const std::vector<std::string>& arguments, bool recursive) {
    InputList list;
    const NamedPathAccess access;
    for (const std::string& argument : arguments) {
        const fs::path path = ArgumentPath(argument);
        std::error_code error;
        if (!argument.empty() && fs::is_directory(path, error)) {
            list.AnyFolder = true;
            std::vector<Input> found;
            AddFolder(path, argument, recursive, found);
            // The folder's own error keeps the argument's form; the files inside are shown
            // as the folder's path and their names.
            for (Input& input : found)
                list.Files.push_back(std::move(input));
        } else {
            list.Files.push_back({path, argument, false, std::nullopt});
        }
    }
    return list;
}

} // namespace orvane::cli
