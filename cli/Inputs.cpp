#include "cli/Inputs.h"

#include "cli/Options.h"
#include "common/Utf8.h"
#include "enumeration/ImageFile.h"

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

// A link to a folder is not followed; a link to a file is read as the file.
bool IsFolder(const fs::directory_entry& entry) {
    std::error_code error;
    return entry.is_directory(error) && !entry.is_symlink(error);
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

InputWalk::InputWalk(const std::vector<std::string>& arguments, bool recursive)
    : Arguments(arguments), Recursive(recursive) {
    const NamedPathAccess access;
    for (const std::string& argument : arguments) {
        std::error_code error;
        if (!argument.empty() && argument != StandardInputArgument &&
            fs::is_directory(ArgumentPath(argument), error))
            HasFolder = true;
    }
}

void InputWalk::EnterFolder(const fs::path& folder, const std::string& shown) {
    const NamedPathAccess access;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    Listing listing;
    for (; !error && entries != fs::directory_iterator(); entries.increment(error))
        listing.Entries.push_back(*entries);
    if (error) {
        Pending = Input{folder, shown, true, false, FolderError(error), false, 0};
        return;
    }
    std::sort(listing.Entries.begin(), listing.Entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) {
                  return a.path().filename() < b.path().filename();
              });
    if (Open.empty())
        FoldersInside =
            std::size_t(std::count_if(listing.Entries.begin(), listing.Entries.end(), IsFolder));
    Open.push_back(std::move(listing));
}

bool InputWalk::Next(Input& input) {
    for (;;) {
        if (Pending) {
            input = std::move(*Pending);
            Pending.reset();
            return true;
        }
        if (!Open.empty()) {
            Listing& listing = Open.back();
            if (listing.At == listing.Entries.size()) {
                Open.pop_back();
                if (Open.empty()) {
                    input = Input{{}, FolderShown, false, false, std::nullopt, true, FoldersInside};
                    return true;
                }
                continue;
            }
            const fs::directory_entry& entry = listing.Entries[listing.At++];
            const fs::path& path = entry.path();
            std::error_code statusError;
            if (IsFolder(entry)) {
                if (Recursive)
                    EnterFolder(path, ShownPath(path));
            } else if (entry.is_regular_file(statusError)) {
                input = Input{path, ShownPath(path), true, false, std::nullopt, false, 0};
                return true;
            }
            continue;
        }
        if (NextArgument == Arguments.size())
            return false;
        const std::string& argument = Arguments[NextArgument++];
        if (argument == StandardInputArgument) {
            input = Input{{}, StandardInputShown, false, true, std::nullopt, false, 0};
            return true;
        }
        const fs::path path = ArgumentPath(argument);
        std::error_code error;
        if (!argument.empty() && fs::is_directory(path, error)) {
            // The folder's own error keeps the argument's form; the files inside are shown
            // as the folder's path and their names.
            FolderShown = argument;
            FoldersInside = 0;
            // A folder that cannot be read gives its error, and no note.
            EnterFolder(path, argument);
            continue;
        }
        input = Input{path, argument, false, false, std::nullopt, false, 0};
        return true;
    }
}

} // namespace orvane::cli
