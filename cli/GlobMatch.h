// Shell-style patterns over bytes, as fnmatch(3) reads them with no flags in the C locale, so
// that --ignore means the same on every platform (Windows has no fnmatch): '*' matches any
// bytes, '/' and a leading '.' included; '?' any one byte; '[...]' one byte of a set, with
// ranges, '!' or '^' for the complement and the classes [:alpha:] and the like; a backslash
// makes the next byte plain. A '[' that opens no complete set matches itself.
#pragma once

#include <string_view>

namespace orvane::cli {

bool GlobMatches(std::string_view pattern, std::string_view text);

} // namespace orvane::cli
