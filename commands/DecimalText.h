// A number written in decimal, with no leading blank or zero.
#pragma once

#include "common/Text.h"

#include <cstdint>
#include <string>

namespace orvane {

inline Text DecimalText(std::int64_t number) {
    const std::string digits = std::to_string(number);
    return Text(digits.begin(), digits.end());
}

} // namespace orvane
