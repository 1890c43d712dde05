// Windows only: the system's own words for an error number, as FormatMessageW gives them.
#pragma once

#include "common/Text.h"

#include <cstdint>

namespace orvane {

// On one line, without the full stop and line break that end it, so that the caller may go on
// or add its own stop; "system error 1234" where the system has no words for the number.
Text SystemMessage(std::uint32_t code);

} // namespace orvane
