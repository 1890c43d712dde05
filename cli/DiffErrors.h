// The error that --diff raises for an input it cannot compare: a file that is neither a PE
// image nor one file's document written by --json, a damaged image, or a document that records
// an error.
#pragma once

#include "cli/CliErrors.h"
#include "common/RaisedError.h"
#include "common/Utf8.h"

#include <cstdint>
#include <string_view>

namespace orvane::cli {

inline constexpr std::int32_t DiffInputErrorNumber = 7;

[[noreturn]] inline void RaiseDiffInput(std::string_view descriptionUtf8) {
    throw RaisedError(DiffInputErrorNumber, CliErrorSource, FromUtf8(descriptionUtf8));
}

} // namespace orvane::cli
