// Lets the tests reach FilePathInfo's private helpers.
#pragma once

#include "folders/FilePathInfo.h"

namespace orvane {

struct FilePathInfoTestAccess {
    static Text TrimAtNul(const FilePathInfo& info, Text& text) { return info.TrimAtNul(text); }
    static bool IsUnicodeText(const FilePathInfo& info, Text& text) {
        return info.IsUnicodeText(text);
    }
};

} // namespace orvane
