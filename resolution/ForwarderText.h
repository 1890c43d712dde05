// A forwarder's text split into the module it names and the export it asks for there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

struct ForwarderTarget {
    // The module's file name: ".dll" added when the text gives no extension.
    std::string Module;
    // "NAME" asks for a name, "#ORDINAL" for an ordinal (decimal, at most 65535).
    std::string Name;
    std::optional<std::uint32_t> Ordinal;

    // As the export appears in a chain: "NAME" or "#ORDINAL".
    std::string ExportLabel() const;
};

// Splits "MODULE.NAME" or "MODULE.#ORDINAL" at its last dot. Nothing when there is no dot, or
// nothing before or after it.
std::optional<ForwarderTarget> ParseForwarder(std::string_view text);

// Whether two module names are the same, ignoring ASCII case (as the loader compares them).
bool SameModuleName(std::string_view a, std::string_view b);

// The name without the ".dll" at its end (in any case), if it has one.
std::string_view WithoutDllExtension(std::string_view name);

// An API set contract: a module whose name starts with "api-" or "ext-", in any case.
bool IsApiSetContract(std::string_view module);

} // namespace orvane
