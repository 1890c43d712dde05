// Damages a real PE image in place for a test: the hand-written reading of its headers that the
// tests share, kept apart from the reader under test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace orvane::testing {

// Aims the export name pointer number Index of the PE image at Rva. Throws std::runtime_error
// when the image is too short or has no such pointer.
void PatchNamePointer(const std::filesystem::path& image, std::size_t Index, std::uint32_t Rva);

} // namespace orvane::testing
