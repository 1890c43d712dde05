// The errors of orvane-exports that the core does not raise itself. Each is a RaisedError, and
// the program prints its description.
#pragma once

#include "common/RaisedError.h"

#include <cstdint>

namespace orvane::cli {

inline constexpr char16_t CliErrorSource[] = u"orvane-exports";

// The command line asks for something the program does not do (exit status 2).
inline constexpr std::int32_t UsageErrorNumber = 5;
// Writing the output failed.
inline constexpr std::int32_t OutputErrorNumber = 57;
// Memory ran out while one file was done.
inline constexpr std::int32_t OutOfMemoryNumber = 7;

} // namespace orvane::cli
