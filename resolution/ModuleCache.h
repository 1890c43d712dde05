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
#include <string_view>

namespace orvane {

// A path in the bytes that forwarders and answers use: the ANSI code page (UTF-8 on POSIX).
std::string PathBytes(const std::filesystem::path& path);

class ModuleCache {
public:
    // Valid while the cache lives.
    const ModuleExports& Module(const std::filesystem::path& path);
    const LoadedApiSetSchema& Schema(const std::filesystem::path& path);

    // The path of folder's entry whose name is name ignoring ASCII case, its name as it is on
    // disk (forwarders say "NTDLL" where the file is "ntdll.dll"); null when the folder holds
    // no such entry or cannot be listed. Valid while the cache lives.
    const std::filesystem::path* FindInFolder(const std::filesystem::path& folder,
                                              std::string_view name);

private:
    // Entries' names by their ASCII lower case, the first listed where several fold alike.
    using Listing = std::map<std::string, std::string, std::less<>>;
    // The path found, or none, for each folder and name asked about.
    using Found = std::optional<std::filesystem::path>;

    OnceMap<ModuleExports> Modules;
    OnceMap<LoadedApiSetSchema> Schemas;
    OnceMap<Listing> Listings;
    OnceMap<Found> Lookups;
};

} // namespace orvane
