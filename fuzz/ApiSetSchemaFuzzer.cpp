// libFuzzer target: any bytes as an API set schema, and, when they start with "MZ", as an
// apisetschema.dll. Neither reader may crash, throw or read outside the bytes (the sanitizers
// watch); a host found must be a short, non-empty name.
#include "enumeration/ByteSource.h"
#include "resolution/ApiSetSchema.h"
#include "resolution/ApiSetSchemaFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "API set schema invariant broken: %s\n", what);
    std::abort();
}

// The seeds' contracts (fuzz/MakeApiSetSeedCorpus.cpp) and their importer, and some that no
// schema holds.
constexpr const char* Contracts[] = {
    "api-ms-win-core-synch-l1-2-0",
    "api-ms-win-core-synch-l1-2-0.dll",
    "api-ms-win-core-synch-l1-9",
    "api-ms-win-core-empty-l1-1-0",
    "ext-ms-win-shell-l1-1-0",
    "api-",
    "ext-x",
    "api-ms-win-core-absent-l1-1-0",
};
constexpr const char* Importers[] = {"a.dll", "special.dll", ""};

void CheckLookups(const orvane::ApiSetSchema& schema) {
    for (const char* contract : Contracts)
        for (const char* importer : Importers)
            if (const auto host = schema.HostOf(contract, importer)) {
                if (!schema.Error.empty())
                    Fail("a damaged schema gives a host");
                // At most 1,024 UTF-16 units, each at most 3 bytes of UTF-8.
                if (host->empty() || host->size() > 3 * 1024)
                    Fail("a host is empty or longer than a name");
            }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        CheckLookups(orvane::ApiSetSchema(bytes));
        if (size >= 2 && data[0] == 'M' && data[1] == 'Z') {
            orvane::MemoryByteSource source(bytes);
            const orvane::LoadedApiSetSchema loaded = orvane::ReadApiSetSchemaImage(source);
            if (!loaded.Schema == loaded.Error.empty())
                Fail("a schema and an error, or neither");
            if (loaded.Schema)
                CheckLookups(*loaded.Schema);
        }
    } catch (...) {
        Fail("an exception escaped");
    }
    return 0;
}
