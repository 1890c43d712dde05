// 16-bit booleans, passed by reference between the enumerator and its receiver.
#pragma once

#include <cstdint>

namespace orvane {

using Bool16 = std::int16_t;

inline constexpr Bool16 TrueBool = -1;
inline constexpr Bool16 FalseBool = 0;

} // namespace orvane
