// The system folders where forwarders' modules are looked for after the forwarding image's own
// folder: one for 64-bit images, one for 32-bit images.
#pragma once

#include "common/Text.h"

#include <filesystem>
#include <optional>

namespace orvane {

struct SystemFolders {
    std::filesystem::path System;                  // for PE32+ images
    std::optional<std::filesystem::path> System32; // for PE32 images, when it differs

    const std::filesystem::path& For(bool pe32Plus) const {
        return pe32Plus || !System32 ? System : *System32;
    }

    // This machine's: FilePathInfo's system folder, and for PE32 images the 32-bit one beside
    // it where that exists (GetSystemWow64DirectoryW on Windows; on POSIX a "syswow64" entry,
    // in any case, beside the system folder).
    static SystemFolders OfThisMachine();
    // One folder given by the user, another machine's for example, for both kinds of image.
    static SystemFolders Given(const std::filesystem::path& folder);
};

// A folder as FilePathInfo gives it ("...\" at the end) as a path for the file system.
std::filesystem::path NativeFolder(const Text& folder);

// A path as the window takes it as a path for the file system: on POSIX, where the path as
// given names nothing and holds a backslash, each backslash read as a separator, as the
// image file layer reads it.
std::filesystem::path NativePath(const Text& path);

} // namespace orvane
