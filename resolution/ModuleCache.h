// What the resolver reads, read once per run: each module's export table, each API set
// schema, and each folder's list of entries. Shared by the threads that resolve at once.
#pragma once

#include "resolution/ApiSetSchemaFile.h"
#include "resolution/ModuleExports.h"
#include "resolution/OnceMap.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace orvane {

// A path in the bytes that forwarders and answers use: the ANSI code page (UTF-8 on POSIX).
std::string PathBytes(const std::filesystem::path& path);

class ModuleCache {
public:
    const ModuleExports& Module(const std::filesystem::path& path);
    const LoadedApiSetSchema& Schema(const std::filesystem::path& path);

    // The entry of folder whose name is name ignoring ASCII case, as its name is on disk
    // (forwarders say "NTDLL" where the file is "ntdll.dll"). Nothing when the folder holds no
    // such entry or cannot be listed.
    std::optional<std::filesystem::path> FindInFolder(const std::filesystem::path& folder,
                                                      std::string_view name);

private:
    // Entry names by their ASCII lower case, the first listed where several fold alike.
    using Listing = std::map<std::string, std::filesystem::path>;

    OnceMap<std::filesystem::path, ModuleExports> Modules;
    OnceMap<std::filesystem::path, LoadedApiSetSchema> Schemas;
    OnceMap<std::filesystem::path, Listing> Listings;
};

} // namespace orvane
