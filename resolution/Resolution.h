// Where a forwarded export leads: the export that holds code, or why it could not be found.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

struct ResolvedExport {
    std::filesystem::path Module; // the file, its name as it is on disk
    std::string File;             // that name, in the ANSI code page
    std::uint64_t Ordinal = 0;
    std::optional<std::string> Name; // its first name, even when it was reached by ordinal
    std::uint32_t Rva = 0;
};

struct Resolution {
    // The export's own forwarder text, then each forwarder text followed after it, in order.
    std::vector<std::string> Chain;
    std::optional<ResolvedExport> Target;
    // Why there is no target, one line (names from the files are their bytes).
    std::string Error;
};

} // namespace orvane
