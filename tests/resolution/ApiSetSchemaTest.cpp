// API set contracts through schemas of each published version, written by the fixture writer.
#include "resolution/ApiSetSchema.h"
#include "common/RaisedError.h"
#include "enumeration/ByteSource.h"
#include "enumeration/ImageFile.h"
#include "resolution/ApiSetSchemaFile.h"
#include "tests/resolution/ResolutionFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::testing {
namespace {

const std::vector<ApiSetContract>& Contracts() {
    static const std::vector<ApiSetContract> contracts = {
        {"api-ms-win-core-synch-l1-2-0", {{"", "host.dll"}, {"special.dll", "other.dll"}}},
        {"api-ms-win-core-empty-l1-1-0", {{"", ""}}},
        {"api-ms-win-core-none-l1-1-0", {}},
        {"ext-ms-win-shell-l1-1-0", {{"", "OTHER.DLL"}}},
    };
    return contracts;
}

struct Lookup {
    const char* Contract;
    const char* Importer;
    // The host, or "" for none; v6 where versions 2 and 4 differ.
    const char* Host;
    const char* HostV6;
};

const std::vector<Lookup> Lookups = {
    {"api-ms-win-core-synch-l1-2-0", "kernel32.dll", "host.dll", "host.dll"},
    {"API-MS-Win-Core-Synch-L1-2-0.dll", "a.dll", "host.dll", "host.dll"},
    {"api-ms-win-core-synch-l1-2-0", "SPECIAL.DLL", "other.dll", "other.dll"},
    // Version 6 matches up to the last hyphen, so any version of a contract has a host.
    {"api-ms-win-core-synch-l1-2-7", "a.dll", "", "host.dll"},
    {"api-ms-win-core-synch-l1-3-0", "a.dll", "", ""},
    {"api-ms-win-core-empty-l1-1-0", "a.dll", "", ""},
    {"api-ms-win-core-none-l1-1-0", "a.dll", "", ""},
    {"api-ms-win-core-absent-l1-1-0", "a.dll", "", ""},
    {"ext-ms-win-shell-l1-1-0", "a.dll", "OTHER.DLL", "OTHER.DLL"},
    {"kernel32", "a.dll", "", ""},
};

class SchemaVersions : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(SchemaVersions, HostsByImporter) {
    const ApiSetSchema schema(WriteApiSetSchema(GetParam(), Contracts()));
    ASSERT_EQ(schema.Error, "");
    for (const Lookup& lookup : Lookups) {
        const std::string expected = GetParam() == 6 ? lookup.HostV6 : lookup.Host;
        EXPECT_EQ(schema.HostOf(lookup.Contract, lookup.Importer).value_or(""), expected)
            << lookup.Contract << " for " << lookup.Importer;
    }
}

// Every prefix of a schema is read within its bytes (AddressSanitizer watches) and gives
// either the host or nothing.
TEST_P(SchemaVersions, EveryTruncationStaysWithinTheBytes) {
    const std::vector<std::uint8_t> bytes = WriteApiSetSchema(GetParam(), Contracts());
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(size));
        const ApiSetSchema schema(cut);
        const auto host = schema.HostOf("api-ms-win-core-synch-l1-2-0", "special.dll");
        EXPECT_TRUE(!host || *host == "other.dll") << size;
    }
}

// Through the resolver: importer-specific values, a contract without a host, and a chain that
// goes through a contract.
TEST_P(SchemaVersions, ResolvesThroughTheSchema) {
    ResolutionFolders folders;
    folders.PutSchema(WriteApiSetSchema(GetParam(), Contracts()));
    folders.Put(folders.System(), "host.dll", {"Sleep=other.Sleep2"});
    folders.Put(folders.System(), "other.dll", {"Sleep", "Sleep2"});
    const auto a = folders.Put(
        folders.App(), "a.dll",
        {"S=api-ms-win-core-synch-l1-2-0.Sleep", "E=api-ms-win-core-empty-l1-1-0.Sleep"});
    const auto special =
        folders.Put(folders.App(), "special.dll", {"S=api-ms-win-core-synch-l1-2-0.Sleep"});

    const Resolution viaHost = folders.Resolve(a, "S");
    ASSERT_TRUE(viaHost.Target) << viaHost.Error;
    EXPECT_EQ(viaHost.Target->Module, folders.System() / "other.dll");
    EXPECT_EQ(viaHost.Target->Name, "Sleep2");
    EXPECT_EQ(viaHost.Chain,
              (std::vector<std::string>{"api-ms-win-core-synch-l1-2-0.Sleep", "other.Sleep2"}));

    const Resolution forImporter = folders.Resolve(special, "S");
    ASSERT_TRUE(forImporter.Target) << forImporter.Error;
    EXPECT_EQ(forImporter.Target->Module, folders.System() / "other.dll");
    EXPECT_EQ(forImporter.Target->Name, "Sleep");

    EXPECT_EQ(folders.Resolve(a, "E").Error,
              "api-ms-win-core-empty-l1-1-0 has no host in the API set schema");
}

INSTANTIATE_TEST_SUITE_P(ApiSet, SchemaVersions, ::testing::Values(2u, 4u, 6u),
                         [](const auto& info) { return "V" + std::to_string(info.param); });

TEST(ApiSetSchema, MissingOrDamagedSchema) {
    struct Damage {
        const char* Label;
        std::vector<std::uint8_t> Section; // empty: no apisetschema.dll at all
        std::string Why;
    };
    std::vector<std::uint8_t> unknownVersion = WriteApiSetSchema(6, Contracts());
    unknownVersion[0] = 3;
    std::vector<std::uint8_t> hugeCount = WriteApiSetSchema(4, Contracts());
    hugeCount[12] = 0xFF, hugeCount[13] = 0xFF, hugeCount[14] = 0xFF;
    const std::vector<Damage> damages = {
        {"Missing", {}, ""}, // the system's reason, as ImageFile gives it
        {"UnknownVersion", unknownVersion,
         "its .apiset section is no API set schema: its version 3 is none of 2, 4 and 6"},
        {"ContractsOutside", hugeCount,
         "its .apiset section is no API set schema: its 16777215 contracts lie outside its "
         "bytes"},
    };
    for (const Damage& damage : damages) {
        ResolutionFolders folders;
        if (!damage.Section.empty())
            folders.PutSchema(damage.Section);
        const auto a = folders.Put(folders.App(), "a.dll", {"S=api-ms-win-core-synch-l1-2-0.S"});
        const auto schema = folders.System() / "apisetschema.dll";
        std::string why = damage.Why;
        if (damage.Section.empty()) {
            try {
                ImageFile::OpenNative(schema);
            } catch (const RaisedError& error) {
                why = error.what();
            }
        }
        EXPECT_EQ(folders.Resolve(a, "S").Error,
                  "no API set schema: " + schema.string() + ": " + why)
            << damage.Label;
    }
}

TEST(ApiSetSchema, ImageWithoutTheSection) {
    const PeImage image = WritePe(ExportsOf({"F"}));
    MemoryByteSource source(image.Bytes);
    EXPECT_EQ(ReadApiSetSchemaImage(source).Error, "it has no .apiset section");
}

} // namespace
} // namespace orvane::testing
