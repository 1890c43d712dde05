// Writes the API set schema reader's seed corpus into the folder given: schemas of versions 2,
// 4 and 6 from our own writer, bare and inside an apisetschema.dll, sound and damaged.
#include "tests/fixtures/ApiSetSchemaWriter.h"
#include "tests/fixtures/PeWriter.h"
#include "tests/fixtures/WriteFile.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

using namespace orvane::testing;

namespace {

void Save(const std::filesystem::path& folder, const std::string& name,
          const std::vector<std::uint8_t>& bytes) {
    WriteFile(folder / name, bytes);
}

// Writes the value in little-endian order at the offset. Bytes that would fall past the end are
// dropped, so a patch near the end of a short buffer neither grows it nor overruns it.
void Put32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4 && offset + i < bytes.size(); ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        // ApiSetSchemaFuzzer.cpp looks up these contracts, with special.dll as one importer, so a
        // name changed here must change there too, or its lookups stop reaching the seeds'
        // entries.
        const std::vector<ApiSetContract> contracts = {
            {"api-ms-win-core-synch-l1-2-0", {{"", "host.dll"}, {"special.dll", "other.dll"}}},
            {"api-ms-win-core-empty-l1-1-0", {{"", ""}}},
            {"ext-ms-win-shell-l1-1-0", {{"", "shell32.dll"}}},
        };
        for (const std::uint32_t version : {2u, 4u, 6u}) {
            const std::string stem = "v" + std::to_string(version);
            const std::vector<std::uint8_t> schema = WriteApiSetSchema(version, contracts);
            Save(folder, stem, schema);
            PeRecipe dll = NamedExports({}, true);
            dll.WithExportDirectory = false;
            dll.ApiSetSection = schema;
            Save(folder, stem + "-dll", WritePe(dll).Bytes);

            // Damaged near each check, so that mutations start close to the edges.
            std::vector<std::uint8_t> cut(schema.begin(),
                                          schema.begin() + std::ptrdiff_t(schema.size() / 2));
            Save(folder, stem + "-cut-in-half", cut);
            std::vector<std::uint8_t> count = schema;
            // The count sits at offset 4 in version 2 and at 12 in the others; 268,435,456 entries
            // cannot fit in so small a schema.
            Put32(count, version == 2 ? 4 : 12, 0x10000000);
            Save(folder, stem + "-count-huge", count);
            std::vector<std::uint8_t> offsets = schema;
            // Overwrites whole 32-bit words up to offset 96 and leaves the version word at 0
            // intact, so the reader still takes the path of that version. Version 6 starts at 28,
            // past the count at 12. As 0xFFFFFFF0 is 16 short of 2^32, adding 16 or more to it
            // wraps in 32-bit arithmetic.
            for (std::size_t at = version == 6 ? 28 : 8; at + 4 <= offsets.size() && at < 96;
                 at += 4)
                Put32(offsets, at, 0xFFFFFFF0);
            Save(folder, stem + "-offsets-outside", offsets);
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
