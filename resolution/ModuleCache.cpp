#include "resolution/ModuleCache.h"

#include "common/AnsiCodePage.h"

#include <system_error>

namespace orvane {
namespace {

std::string LowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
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
    return Modules.Get(path, [](const std::filesystem::path& key) { return ModuleExports(key); });
}

const LoadedApiSetSchema& ModuleCache::Schema(const std::filesystem::path& path) {
    return Schemas.Get(path,
                       [](const std::filesystem::path& key) { return ReadApiSetSchemaFile(key); });
}

std::optional<std::filesystem::path> ModuleCache::FindInFolder(const std::filesystem::path& folder,
                                                               std::string_view name) {
    // A name with a separator would reach outside the folder: it names no entry of it.
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos)
        return std::nullopt;
    const Listing& listing = Listings.Get(folder, [](const std::filesystem::path& key) {
        Listing entries;
        std::error_code error;
        for (std::filesystem::directory_iterator it(key, error), end; !error && it != end;
             it.increment(error)) {
            const std::filesystem::path entry = it->path().filename();
            entries.emplace(LowerAscii(PathBytes(entry)), entry);
        }
        return entries;
    });
    const auto found = listing.find(LowerAscii(std::string(name)));
    if (found == listing.end())
        return std::nullopt;
    return folder / found->second;
}

} // namespace orvane
