#include "resolution/ModuleCache.h"

#include "common/AnsiCodePage.h"

#include <system_error>

namespace orvane {
namespace {

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return lower;
}

} // namespace

std::string PathBytes(const std::filesystem::path& path) {
#ifdef _WIN32
    return ToAnsi(std::u16string(path.native().begin(), path.native().end()));
#else
    return path.native();
#endif
}

const ModuleExports& ModuleCache::Module(const std::filesystem::path& path) {
    return Modules.Get(PathBytes(path), [&] { return ModuleExports(path); });
}

const LoadedApiSetSchema& ModuleCache::Schema(const std::filesystem::path& path) {
    return Schemas.Get(PathBytes(path), [&] { return ReadApiSetSchemaFile(path); });
}

const std::filesystem::path* ModuleCache::FindInFolder(const std::filesystem::path& folder,
                                                       std::string_view name) {
    // A name with a separator would reach outside the folder: it names no entry of it.
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos)
        return nullptr;
    const std::string folderBytes = PathBytes(folder);
    std::string lower = LowerAscii(name);
    // Most forwarders of a DLL name the same few modules: each is looked up in the listing and
    // made a path once.
    const Found& found = Lookups.Get(folderBytes + '\0' + lower, [&]() -> Found {
        const Listing& listing = Listings.Get(folderBytes, [&] {
            Listing entries;
            std::error_code error;
            for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
                 it.increment(error)) {
                std::string entry = PathBytes(it->path().filename());
                entries.emplace(LowerAscii(entry), std::move(entry));
            }
            return entries;
        });
        const auto entry = listing.find(lower);
        if (entry == listing.end())
            return std::nullopt;
        return folder / entry->second;
    });
    return found ? &*found : nullptr;
}

} // namespace orvane
