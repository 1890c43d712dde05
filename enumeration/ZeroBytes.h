// Finding NUL bytes, fast: lets the readers check a whole run of names in one pass, and find
// where each name of a block starts.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orvane {

std::size_t CountZeroBytes(const std::uint8_t* bytes, std::size_t count);

// Writes the offsets of the first `most` NUL bytes of bytes, in order, to positions and returns
// how many it wrote. Offsets are 32-bit: count must be below 4 GiB.
std::size_t FindZeroBytes(const std::uint8_t* bytes, std::size_t count, std::uint32_t* positions,
                          std::size_t most);

} // namespace orvane
