// Writes the export reader's seed corpus into the folder given: images from our own writer,
// sound and damaged, and DLLs linked by clang and lld-link.
#include "tests/fixtures/LinkedDll.h"
#include "tests/fixtures/PeWriter.h"
#include "tests/fixtures/WriteFile.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace orvane::testing;

namespace {

void Save(const std::filesystem::path& folder, const std::string& name,
          const std::vector<std::uint8_t>& bytes) {
    WriteFile(folder / name, bytes);
}

PeRecipe Varied(bool pe32Plus) {
    PeRecipe recipe = NamedExports({"zeta", "Alpha", "", "caf\xC3\xA9", "Mid"}, pe32Plus);
    recipe.Exports.push_back({std::nullopt, std::nullopt});
    recipe.Exports.push_back({"Tick", "kernel32.GetTickCount"});
    recipe.Exports.push_back({std::nullopt, "ntdll.RtlZeroMemory"});
    recipe.Exports.push_back({std::nullopt, std::nullopt, true});
    recipe.Exports.push_back({std::nullopt, "ntdll.#12"});
    recipe.OrdinalBase = 5;
    return recipe;
}

void WriterSeeds(const std::filesystem::path& folder) {
    for (const bool pe32Plus : {false, true}) {
        const std::string kind = pe32Plus ? "pe32plus" : "pe32";
        PeRecipe recipe = Varied(pe32Plus);
        Save(folder, kind + "-varied", WritePe(recipe).Bytes);

        PeRecipe headers = recipe;
        headers.Place = ExportPlace::Headers;
        headers.LeadingSections = 0;
        Save(folder, kind + "-in-headers", WritePe(headers).Bytes);

        PeRecipe sections = recipe;
        sections.LeadingSections = 3;
        Save(folder, kind + "-three-sections", WritePe(sections).Bytes);

        // The images that the loader takes as it finds them.
        PeRecipe sizeZero = headers;
        sizeZero.SizeOfOptionalHeader = 0;
        Save(folder, kind + "-optional-header-size-0", WritePe(sizeZero).Bytes);
        PeRecipe cut = recipe;
        cut.Place = ExportPlace::BeforePeHeader;
        cut.LeadingSections = 0;
        cut.EndAfterExportEntry = true;
        Save(folder, kind + "-headers-cut-short", WritePe(cut).Bytes);
        PeRecipe tiny = headers;
        tiny.TinyAlignment = 2;
        Save(folder, kind + "-two-byte-aligned", WritePe(tiny).Bytes);

        PeRecipe none = NamedExports({}, pe32Plus);
        none.WithExportDirectory = false;
        Save(folder, kind + "-no-exports", WritePe(none).Bytes);

        // Damaged near each check, so that mutations start close to the edges.
        const std::vector<std::pair<std::string, std::function<void(PeImage&)>>> damages = {
            {"name-outside", [](PeImage& i) { i.SetNameRva(2, i.RvaBeyondImage()); }},
            {"last-name-without-nul", [](PeImage& i) { i.CutLastNameNul(); }},
            {"name-table-cut", [](PeImage& i) { i.Truncate(i.NamePointerTableOffset + 6); }},
            {"name-count-huge", [](PeImage& i) { i.SetNumberOfNames(0x40000000); }},
            {"no-data-directories", [](PeImage& i) { i.SetNumberOfRvaAndSizes(0); }},
            {"section-table-cut", [](PeImage& i) { i.Truncate(i.SectionTableOffset + 20); }},
            {"name-ordinal-outside", [](PeImage& i) { i.SetNameOrdinal(1, 0x7FFF); }},
            {"name-ordinal-on-gap", [](PeImage& i) { i.SetNameOrdinal(1, 8); }},
            {"two-names-one-slot", [](PeImage& i) { i.SetNameOrdinal(2, 0); }},
            {"address-table-huge", [](PeImage& i) { i.SetNumberOfFunctions(0x40000000); }},
            {"ordinal-table-outside", [](PeImage& i) { i.SetAddressOfNameOrdinals(0x7FFFFFF0); }},
            {"forwarder-outside",
             [](PeImage& i) {
                 i.SetExportDirectory(i.ExportDataRva, 0x10000000);
                 i.SetFunctionRva(7, i.RvaBeyondImage());
             }},
            {"dll-name-outside", [](PeImage& i) { i.SetDllNameRva(i.RvaBeyondImage()); }},
            {"export-data-size-0", [](PeImage& i) { i.SetExportDirectory(i.ExportDataRva, 0); }},
        };
        for (const auto& [label, damage] : damages) {
            PeImage image = WritePe(recipe);
            damage(image);
            Save(folder, kind + "-" + label, image.Bytes);
        }
    }
    // Small on disk, at the block's cap once copied out.
    Save(folder, "repeated-name", WriteRepeatedNameImage(1100, 65000).Bytes);
}

void LinkedSeeds(const std::filesystem::path& folder) {
    for (const DllMachine machine : {DllMachine::I386, DllMachine::X64}) {
        DllRecipe recipe;
        recipe.Name = machine == DllMachine::I386 ? "linked-i386" : "linked-x64";
        recipe.Machine = machine;
        recipe.Source = "int Alpha(void) { return 1; }\nint Beta(void) { return 2; }\n";
        recipe.Exports = {"Alpha", "Beta @7 NONAME", "Gamma=Alpha", "Tick=kernel32.GetTickCount",
                          "Heap=ntdll.#12"};
        const auto dll = LinkDll(recipe, folder);
        // Keep only the image itself.
        for (const char* extension : {".c", ".obj", ".def", ".lib", ".exp"})
            std::filesystem::remove(folder / (recipe.Name + extension));
        std::filesystem::rename(dll, folder / recipe.Name);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        WriterSeeds(folder);
        LinkedSeeds(folder);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
