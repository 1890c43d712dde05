// The DLLs that the window and command tests list, linked once per test run.
#pragma once

#include "common/Text.h"

#include <filesystem>
#include <vector>

namespace orvane::testing {

struct TestDlls {
    std::filesystem::path Sample;
    std::vector<Text> SampleEntries; // as the window shows them: name and "(...)", table order
    // Sample with its name pointer number DamagedAt aimed outside the file.
    std::filesystem::path Damaged;
    std::size_t DamagedAt = 0;
    std::filesystem::path Folder;
};

const TestDlls& Dlls();

} // namespace orvane::testing
