// The errors that demangling raises, all with the source "Demangler".
#pragma once

#include <cstdint>

namespace orvane {

inline constexpr char16_t DemanglerErrorSource[] = u"Demangler";
// The demangler could not get the memory it asked for.
inline constexpr std::int32_t DemanglerOutOfMemory = 7;
// Windows: dbghelp.dll could not be loaded from the system folder.
inline constexpr std::int32_t DemanglerLibraryNotLoaded = 48;
// Windows: dbghelp.dll has no UnDecorateSymbolName.
inline constexpr std::int32_t DemanglerEntryPointMissing = 453;

} // namespace orvane
