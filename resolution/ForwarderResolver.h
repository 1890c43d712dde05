// Follows a forwarded export to the export that holds code: through other modules' forwarders
// and API set contracts, up to 32 steps.
//
// A module is looked for in the folder of the image that holds the forwarder, then in the
// system folder of that image's kind (a rule for files on disk: unlike the running loader,
// no module already loaded and no KnownDLLs count). A contract ("api-*", "ext-*") is first
// mapped to its host through apisetschema.dll in that system folder.
#pragma once

#include "enumeration/ExportTable.h"
#include "resolution/ModuleCache.h"
#include "resolution/Resolution.h"
#include "resolution/SystemFolders.h"

#include <filesystem>
#include <memory>

namespace orvane {

// The image that holds the forwarders: its path, and what each resolution needs of it, worked
// out once for all of its exports.
struct ForwardingImage {
    ForwardingImage(const std::filesystem::path& path, bool pe32Plus);

    std::filesystem::path Path;
    std::filesystem::path Folder;
    std::string FileName; // in the ANSI code page
    bool Pe32Plus;
};

class ForwarderResolver {
public:
    static constexpr int MaxSteps = 32;

    // The cache may be shared with other resolvers and threads.
    ForwarderResolver(SystemFolders folders, std::shared_ptr<ModuleCache> cache);

    const SystemFolders& Folders() const { return Searched; }

    // Where the forwarded export entry of the image at path leads. Every failure is in the
    // answer; nothing is thrown for anything in the files.
    Resolution Resolve(const ForwardingImage& image, const ExportEntry& entry) const;
    Resolution Resolve(const std::filesystem::path& image, bool pe32Plus,
                       const ExportEntry& entry) const {
        return Resolve(ForwardingImage(image, pe32Plus), entry);
    }

private:
    SystemFolders Searched;
    std::shared_ptr<ModuleCache> Cache;
};

} // namespace orvane
