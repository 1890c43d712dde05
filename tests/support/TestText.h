// The text conversions that tests on both platforms share.
#pragma once

#include "common/AnsiCodePage.h"
#include "common/Text.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace orvane::testing {

// A path as the window's text, which the file layer turns back into the same path: on Windows
// its own UTF-16 (string() would give UTF-8, not the ANSI code page); on POSIX its bytes read
// in the ANSI code page.
inline Text PathText(const std::filesystem::path& path) {
#ifdef _WIN32
    return path.u16string();
#else
    return FromAnsi(path.string());
#endif
}

#ifdef _WIN32
// Text as the system's wide strings hold it: the same UTF-16 units.
inline std::wstring Wide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}
#endif

} // namespace orvane::testing
