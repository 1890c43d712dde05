// A scratch tree for the resolver's tests: the forwarding images' folder, a 64-bit and a
// 32-bit system folder, and images written into them by the fixture writer.
#pragma once

#include "resolution/ForwarderResolver.h"
#include "tests/fixtures/ApiSetSchemaWriter.h"
#include "tests/fixtures/PeWriter.h"
#include "tests/fixtures/ScratchDir.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace orvane::testing {

// "Name" for an export with code, "Name=MODULE.TARGET" for one that forwards.
PeRecipe ExportsOf(const std::vector<std::string>& exports, bool pe32Plus = true);

class ResolutionFolders {
public:
    ResolutionFolders();

    std::filesystem::path App() const { return Root / "app"; }
    std::filesystem::path System() const { return Root / "system32"; }
    std::filesystem::path Wow() const { return Root / "syswow64"; }

    // Writes the image into folder as file and gives its path.
    std::filesystem::path Put(const std::filesystem::path& folder, const std::string& file,
                              const PeImage& image) const;
    std::filesystem::path Put(const std::filesystem::path& folder, const std::string& file,
                              const std::vector<std::string>& exports, bool pe32Plus = true) const;
    // An apisetschema.dll holding schema in the system folder.
    void PutSchema(const std::vector<std::uint8_t>& schema) const;

    ForwarderResolver Resolver() const;

    // Resolves the export of that name (or, for "#N", ordinal) of the image at path.
    Resolution Resolve(const std::filesystem::path& image, const std::string& exportName) const;

private:
    ScratchDir Root;
};

} // namespace orvane::testing
