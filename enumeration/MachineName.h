// The names that users know machine types by, for an image's COFF Machine field.
#pragma once

#include <cstdint>
#include <string>

namespace orvane {

// "x86", "x64", "ARM64", "ARM", ...; a type without a name here as its hexadecimal value
// ("0x1234").
std::string MachineName(std::uint16_t machine);

} // namespace orvane
