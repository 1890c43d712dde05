// Counting NUL bytes, fast: lets the reader check a whole run of names in one pass.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orvane {

std::size_t CountZeroBytes(const std::uint8_t* bytes, std::size_t count);

} // namespace orvane
