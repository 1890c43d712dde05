// The system's text type: UTF-16 code units, as every text in the system is.
#pragma once

#include <string>

namespace orvane {

using Text = std::u16string;

} // namespace orvane
