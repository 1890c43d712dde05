// The platform's own demanglers behind Demangle: LLVM's on Linux (PlatformDemanglerLlvm.cpp),
// dbghelp's and the C++ runtime's on Windows (PlatformDemanglerWindows.cpp). Each takes a name
// that ExpansionIsBounded has let through and gives its demangler's text, or nothing when the
// demangler refuses the name.
#pragma once

#include <optional>
#include <string>

namespace orvane {

// A name that starts with '?'.
std::optional<std::string> DemangleMicrosoftName(const std::string& name);

// A name that starts with "_Z".
std::optional<std::string> DemangleItaniumName(const std::string& name);

} // namespace orvane
