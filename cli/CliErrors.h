// The error that orvane-exports raises itself, a RaisedError whose description the program
// prints. Its other failures (output that could not be written, memory that ran out) are only
// ever printed, and are written as text where they happen.
#pragma once

#include "common/RaisedError.h"

#include "common/Utf8.h"

#include <cstdint>
#include <string_view>

namespace orvane::cli {

inline constexpr char16_t CliErrorSource[] = u"orvane-exports";

// The command line asks for something the program does not do (exit status 2).
inline constexpr std::int32_t UsageErrorNumber = 5;

// Standard input ("-") holds more than the program reads into memory, or cannot be read.
inline constexpr std::int32_t StandardInputErrorNumber = 8;
inline constexpr char StandardInputTooLarge[] =
    "more than 1 GiB; save it to a file and name the file";

[[noreturn]] inline void RaiseStandardInput(std::string_view descriptionUtf8) {
    throw RaisedError(StandardInputErrorNumber, CliErrorSource, FromUtf8(descriptionUtf8));
}

} // namespace orvane::cli
