#include "report/DemangledName.h"

#include "demangle/Demangle.h"

#include <cstring>

namespace orvane {

bool MayBeDecorated(std::string_view name) {
    return StartsAsCppName(name) ||
           (!name.empty() && std::memchr(name.data(), '@', name.size()) != nullptr);
}

std::optional<std::string> DemangledName(std::string_view name) {
    if (!MayBeDecorated(name))
        return std::nullopt;
    return DemangleBytes(name);
}

} // namespace orvane
