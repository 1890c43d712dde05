#include "tests/resolution/ResolutionFolders.h"

#include "enumeration/ExportTableReader.h"
#include "enumeration/ImageFile.h"
#include "tests/fixtures/WriteFile.h"

#include <stdexcept>

namespace orvane::testing {

PeRecipe ExportsOf(const std::vector<std::string>& exports, bool pe32Plus) {
    PeRecipe recipe;
    recipe.Pe32Plus = pe32Plus;
    recipe.Machine = pe32Plus ? MachineAmd64 : MachineI386;
    for (const std::string& line : exports) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            recipe.Exports.push_back({line, std::nullopt});
        else
            recipe.Exports.push_back({line.substr(0, equals), line.substr(equals + 1)});
    }
    return recipe;
}

ResolutionFolders::ResolutionFolders() {
    std::filesystem::create_directories(App());
    std::filesystem::create_directories(System());
    std::filesystem::create_directories(Wow());
}

std::filesystem::path ResolutionFolders::Put(const std::filesystem::path& folder,
                                             const std::string& file, const PeImage& image) const {
    const std::filesystem::path path = folder / file;
    WriteFile(path, image.Bytes);
    return path;
}

std::filesystem::path ResolutionFolders::Put(const std::filesystem::path& folder,
                                             const std::string& file,
                                             const std::vector<std::string>& exports,
                                             bool pe32Plus) const {
    PeRecipe recipe = ExportsOf(exports, pe32Plus);
    recipe.DllName = file;
    return Put(folder, file, WritePe(recipe));
}

void ResolutionFolders::PutSchema(const std::vector<std::uint8_t>& schema) const {
    PeRecipe recipe = ExportsOf({}, true);
    recipe.WithExportDirectory = false;
    recipe.ApiSetSection = schema;
    Put(System(), "apisetschema.dll", WritePe(recipe));
}

ForwarderResolver ResolutionFolders::Resolver() const {
    SystemFolders folders;
    folders.System = System();
    folders.System32 = Wow();
    return ForwarderResolver(folders, std::make_shared<ModuleCache>());
}

Resolution ResolutionFolders::Resolve(const std::filesystem::path& image,
                                      const std::string& exportName) const {
    ImageFile file = ImageFile::OpenNative(image);
    const ExportTable table = ReadExportTable(file);
    for (std::size_t i = 0; i < table.Size(); ++i) {
        const ExportEntry entry = table.Entry(i);
        if (entry.Name == exportName || "#" + std::to_string(entry.Ordinal) == exportName)
            return Resolver().Resolve(image, table.Facts().Pe32Plus, entry);
    }
    throw std::logic_error("no export " + exportName + " in " + image.string());
}

} // namespace orvane::testing
