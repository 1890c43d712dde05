// The decorations of 32-bit x86 C functions that no demangler reads: stdcall functions carry
// "_Name@8" in MSVC's objects and exports and "Name@8" in the exports of mingw's linkers, and
// fastcall functions "@Name@8", where 8 is how many bytes of arguments the function takes off
// the stack.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// "Name (8 bytes of arguments)" for such a name, else nothing. Name must read as a C identifier
// and the count as a multiple of 4 (each argument takes whole 4-byte stack slots).
std::optional<std::string> StripCallDecoration(std::string_view name);

} // namespace orvane
