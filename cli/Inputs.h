// The files that orvane-exports reads: each FILE argument as it is, standard input for "-", and
// the regular files of each FOLDER argument (and, when recursive, of the folders inside it), in
// a sorted order. Folders are read one at a time as the walk reaches them, so that the first
// results come out at once and memory holds one listing for each level of depth, whatever the
// tree's size.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane::cli {

// The path that the output shows for standard input.
inline constexpr char StandardInputShown[] = "standard input";

struct Input {
    std::filesystem::path Path;
    std::string Shown; // the path as printed, UTF-8: as given, or the folder's and the name
    // Found in a folder rather than named: a file that is no PE image is then skipped.
    bool FromFolder = false;
    bool StandardInput = false; // "-": one image read from standard input
    // A folder that could not be read: why, as a description to print.
    std::optional<std::string> FolderError;
    // Not a file: the end of a folder argument, after every file found in it. FoldersInside
    // counts the folders directly inside, for the note on a folder from which nothing was read.
    bool FolderEnd = false;
    std::size_t FoldersInside = 0;
};

// Walks the arguments, given in UTF-8, in the order given. Within a folder, names are taken in
// the order of std::filesystem::path (bytes on POSIX, UTF-16 units on Windows), each folder's
// files and folders together, so that two runs over the same tree give the same list. Links to
// folders are not followed, so that a link cannot lead the walk round in a circle.
class InputWalk {
public:
    InputWalk(const std::vector<std::string>& arguments, bool recursive);

    // Whether any argument is a folder.
    bool AnyFolder() const { return HasFolder; }

    // The next input, or false when there is none left.
    bool Next(Input& input);

private:
    struct Listing {
        std::vector<std::filesystem::directory_entry> Entries; // sorted
        std::size_t At = 0;
    };

    void EnterFolder(const std::filesystem::path& folder, const std::string& shown);

    const std::vector<std::string>& Arguments;
    const bool Recursive;
    bool HasFolder = false;
    std::size_t NextArgument = 0;
    std::vector<Listing> Open;    // the folders being walked, outermost first
    std::optional<Input> Pending; // an input found while entering a folder
    std::string FolderShown;      // the folder argument being walked, as given
    std::size_t FoldersInside = 0;
};

// A path in the form to print: UTF-8.
std::string ShownPath(const std::filesystem::path& path);

// The path of a UTF-8 argument: on POSIX its bytes, on Windows its characters.
std::filesystem::path ArgumentPath(const std::string& argument);

} // namespace orvane::cli
