// The table of real decorated names that the build writes beside the test program
// (make-decorated-names.py): where each name comes from, its scheme, the name, and what LLVM's
// own tools demangle it to.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvane::test {

struct DecoratedName {
    std::string Origin; // the object's or DLL's file name, e.g. "decorated-i686-pc-windows-msvc.o"
    std::string Scheme; // "microsoft", "itanium" or "other"
    std::string Name;   // the bytes as the object or the export table holds them
    std::optional<std::string> Llvm; // llvm-undname's or llvm-cxxfilt's text, if any
};

// Every row of decorated-names.tsv; fails the calling test when the file is missing.
const std::vector<DecoratedName>& DecoratedNames();

} // namespace orvane::test
