// Lets the tests build a FilePathInfo over a platform of their choosing and reach its private
// helpers.
#pragma once

#include "folders/FilePathInfo.h"
#include "folders/FolderPlatform.h"

#include <memory>
#include <utility>

namespace orvane {

struct FilePathInfoTestAccess {
    static FilePathInfo Over(std::shared_ptr<const FolderPlatform> platform) {
        return FilePathInfo(std::move(platform));
    }
    static Text TrimAtNul(const FilePathInfo& info, Text& text) { return info.TrimAtNul(text); }
    static bool IsUnicodeText(const FilePathInfo& info, Text& text) {
        return info.IsUnicodeText(text);
    }
};

} // namespace orvane
