// Answers where the standard folders lie. Keeps no state: every property asks afresh.
#pragma once

#include "common/Text.h"

#include <cstdint>
#include <memory>

namespace orvane {

class FolderPlatform;

class FilePathInfo {
public:
    FilePathInfo(); // the platform this build runs on
    // Over the given calls: another platform's layout, or a fake one.
    explicit FilePathInfo(std::shared_ptr<const FolderPlatform> platform);

    Text WinDir() const;
    void SetWinDir(const Text& NewValue); // always raises 383: the property is read-only
    Text SystemDir() const;
    void SetSystemDir(const Text& NewValue); // likewise
    Text TempDir() const;
    Text SpecialFolder(std::int32_t& Folder, std::int32_t& hWnd) const;

private:
    friend struct FilePathInfoTestAccess;

    Text TrimAtNul(Text& text) const;
    bool IsUnicodeText(Text& text) const;

    // The calls the answers come from; it holds no answers itself.
    std::shared_ptr<const FolderPlatform> Platform;
};

} // namespace orvane
