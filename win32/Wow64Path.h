// The file that a 32-bit program's file dialog means. Under WOW64 the dialog shows a 32-bit
// program the system folder as WOW64 redirects it, so a file picked in "System32" is SysWOW64's;
// opening the path as it stands, with the redirection turned off, would read the 64-bit file.
#pragma once

#include "common/Text.h"

namespace orvane::win32 {

// Path with its leading System32 (ignoring case) replaced by SysWow64, unless what follows lies
// in one of the folders that WOW64 leaves unredirected (catroot, catroot2, drivers\etc,
// logfiles, spool). System32 and SysWow64 end in no separator. Any other path stays as it is.
Text RedirectedLikeWow64(const Text& Path, const Text& System32, const Text& SysWow64);

// The path that the file dialog answered, as this program reads it: redirected like WOW64 in a
// 32-bit program under WOW64, else as it stands.
Text ChosenFileAsShown(const Text& Chosen);

} // namespace orvane::win32
