// The POSIX stand-in for the folder calls: Wine's folders for the Windows and system folders,
// XDG and home folders for the shell's special folders.
#pragma once

#include "folders/FolderPlatform.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

// Where the POSIX platform looks. The system's roots read the real environment each time they
// are asked; tests hand in their own so that they need no real home folder or Wine.
struct PosixFolderRoots {
    // The value of an environment variable, or nullopt when it is unset.
    std::function<std::optional<std::string>(const char* name)> Environment;
    // The user's home folder, or empty when it is unknown.
    std::function<std::string()> Home;
    // Wine's library folders in the order tried; each may hold x86_64-windows and i386-windows.
    std::vector<std::string> WineLibraryFolders;
};

PosixFolderRoots SystemPosixFolderRoots();

std::shared_ptr<const FolderPlatform> MakePosixFolderPlatform(PosixFolderRoots roots);

} // namespace orvane
