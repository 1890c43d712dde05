// Standard input read whole, for "-": one PE image from a pipe, at most StandardInputLimit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvane::cli {

inline constexpr std::uint64_t StandardInputLimit = std::uint64_t(1) << 30; // 1 GiB

// The room to read into after size bytes: twice as much, from 1 MiB, and never more than the
// limit and one byte, which is enough to tell that the input holds more.
inline std::size_t NextSize(std::size_t size) {
    const std::size_t twice = size < 1024 * 1024 ? 1024 * 1024 : 2 * size;
    return twice < StandardInputLimit + 1 ? twice : std::size_t(StandardInputLimit + 1);
}

// Reads standard input to its end. Raises RaisedError StandardInputErrorNumber (CliErrors.h)
// when it holds more than StandardInputLimit bytes or cannot be read.
std::vector<std::uint8_t> ReadStandardInput();

} // namespace orvane::cli
