// Answers where the standard folders lie. Keeps no state: every property asks afresh.
#pragma once

#include "common/Text.h"

#include <cstdint>

namespace orvane {

class FilePathInfo {
public:
    Text WinDir() const;
    void SetWinDir(const Text& NewValue); // always raises 383: the property is read-only
    Text SystemDir() const;
    void SetSystemDir(const Text& NewValue); // likewise
    Text TempDir() const;
    Text SpecialFolder(std::int32_t& Folder, std::int32_t& hWnd) const;
};

} // namespace orvane
