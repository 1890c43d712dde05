// The error that orvane-exports raises itself, a RaisedError whose description the program
// prints. Its other failures (output that could not be written, memory that ran out) are only
// ever printed, and are written as text where they happen.
#pragma once

#include "common/RaisedError.h"

#include <cstdint>

namespace orvane::cli {

inline constexpr char16_t CliErrorSource[] = u"orvane-exports";

// The command line asks for something the program does not do (exit status 2).
inline constexpr std::int32_t UsageErrorNumber = 5;

} // namespace orvane::cli
