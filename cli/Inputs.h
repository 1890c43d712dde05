// The files that orvane-exports reads: each FILE argument as it is, and the regular files of
// each FOLDER argument (and, when recursive, of the folders inside it), in a sorted order.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane::cli {

struct Input {
    std::filesystem::path Path;
    std::string Shown; // the path as printed, UTF-8: as given, or the folder's and the name
    // Found in a folder rather than named: a file that is no PE image is then skipped.
    bool FromFolder = false;
    // A folder that could not be read: why, as a description to print.
    std::optional<std::string> FolderError;
};

struct InputList {
    std::vector<Input> Files;
    // Whether any argument was a folder.
    bool AnyFolder = false;
};

// Arguments in UTF-8, in the order given. Within a folder, names are taken in the order of
// std::filesystem::path (bytes on POSIX, UTF-16 units on Windows), each folder's files and
// folders together, so that two runs over the same tree give the same list. Links to folders
// are not followed, so that a link cannot lead the walk round in a circle.
InputList ExpandArguments(const std::vector<std::string>& arguments, bool recursive);

// A path in the form to print: UTF-8.
std::string ShownPath(const std::filesystem::path& path);

// The path of a UTF-8 argument: on POSIX its bytes, on Windows its characters.
std::filesystem::path ArgumentPath(const std::string& argument);

} // namespace orvane::cli
