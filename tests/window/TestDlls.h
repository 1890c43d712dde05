// The DLLs that the window tests list, linked once per test run.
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

// Aims the export name pointer number Index of the PE image at Rva.
void PatchNamePointer(const std::filesystem::path& image, std::size_t Index, std::uint32_t Rva);

} // namespace orvane::testing
