// Standard input read whole, for "-": one PE image from a pipe, at most StandardInputLimit.
#pragma once

#include <cstdint>
#include <vector>

namespace orvane::cli {

inline constexpr std::uint64_t StandardInputLimit = std::uint64_t(1) << 30; // 1 GiB

// Reads standard input to its end. Raises RaisedError StandardInputErrorNumber (CliErrors.h)
// when it holds more than StandardInputLimit bytes or cannot be read.
std::vector<std::uint8_t> ReadStandardInput();

} // namespace orvane::cli
