// The demangled form of an export's name, for the reports: Demangle.h's DemangleBytes, asked
// only about names that can carry a decoration that it takes. Nearly every exported name
// carries none, and this check costs a fraction of the demangler's own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// Whether name starts with a mark of a C++ decoration: '?' (MSVC), "_Z" or "__Z" (Itanium).
inline bool StartsAsCppName(std::string_view name) {
    return !name.empty() &&
           (name.front() == '?' || name.starts_with("_Z") || name.starts_with("__Z"));
}

// Whether name holds one of the marks of the decorations that Demangle.h lists: a leading '?'
// (MSVC), a leading "_Z" or "__Z" (the Itanium C++ ABI), or an '@' (stdcall and fastcall).
bool MayBeDecorated(std::string_view name);

// DemangleBytes(name) for a name that may be decorated; nothing for any other.
std::optional<std::string> DemangledName(std::string_view name);

} // namespace orvane
