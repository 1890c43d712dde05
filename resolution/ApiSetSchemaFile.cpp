#include "resolution/ApiSetSchemaFile.h"

#include "common/RaisedError.h"
#include "common/Utf8.h"
#include "enumeration/ByteSource.h"
#include "enumeration/ImageFile.h"

#include <array>
#include <cstring>
#include <vector>

namespace orvane {
namespace {

constexpr std::uint64_t SectionHeaderSize = 40;
// Far above any schema Windows ships (about 100 KiB); bounds the memory a hostile file costs.
constexpr std::uint64_t MaxSchemaBytes = 16 * 1024 * 1024;

std::uint32_t Read32(BoundedReader& reader, std::uint64_t offset, bool& ok) {
    std::array<std::uint8_t, 4> field{};
    ok = ok && reader.Read(offset, field) == ReadStatus::Ok;
    return LoadLe32(field, 0);
}

} // namespace

LoadedApiSetSchema ReadApiSetSchemaImage(ByteSource& source) {
    LoadedApiSetSchema out;
    BoundedReader reader(source);
    bool ok = true;
    std::array<std::uint8_t, 2> mz{};
    if (reader.Read(0, mz) != ReadStatus::Ok || mz[0] != 'M' || mz[1] != 'Z') {
        out.Error = "it is no PE image";
        return out;
    }
    const std::uint64_t pe = Read32(reader, 0x3C, ok);
    const std::uint32_t signature = Read32(reader, pe, ok);
    const std::uint32_t counts = Read32(reader, pe + 4, ok);        // Machine, NumberOfSections
    const std::uint32_t optionalSize = Read32(reader, pe + 20, ok); // SizeOfOptionalHeader, ...
    if (!ok || signature != 0x00004550) {
        out.Error = "it is no PE image";
        return out;
    }
    const std::uint64_t sections = counts >> 16;
    const std::uint64_t table = pe + 24 + (optionalSize & 0xFFFF);
    if (!reader.Fits(table, sections * SectionHeaderSize)) {
        out.Error = "its section table lies outside the file";
        return out;
    }
    for (std::uint64_t i = 0; i < sections; ++i) {
        std::array<std::uint8_t, SectionHeaderSize> header{};
        if (reader.Read(table + i * SectionHeaderSize, header) != ReadStatus::Ok)
            break;
        if (std::memcmp(header.data(), ".apiset\0", 8) != 0)
            continue;
        const std::uint64_t virtualSize = LoadLe32(header, 8);
        const std::uint64_t rawSize = LoadLe32(header, 16);
        const std::uint64_t rawOffset = LoadLe32(header, 20);
        // The raw data is padded to the file alignment; the schema lies in its first
        // VirtualSize bytes.
        const std::uint64_t size = virtualSize != 0 ? std::min(virtualSize, rawSize) : rawSize;
        if (size > MaxSchemaBytes) {
            out.Error = "its .apiset section of " + std::to_string(size) +
                        " bytes exceeds the 16 MiB limit";
            return out;
        }
        if (!reader.Fits(rawOffset, size)) {
            out.Error = "its .apiset section lies outside the file";
            return out;
        }
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size)); // within the limit
        if (reader.Read(rawOffset, bytes) != ReadStatus::Ok) {
            out.Error = "it could not be read: " + source.ReadFailure();
            return out;
        }
        auto schema = std::make_unique<ApiSetSchema>(bytes);
        if (!schema->Error.empty())
            out.Error = "its .apiset section is no API set schema: " + schema->Error;
        else
            out.Schema = std::move(schema);
        return out;
    }
    out.Error = "it has no .apiset section";
    return out;
}

LoadedApiSetSchema ReadApiSetSchemaFile(const std::filesystem::path& path) {
    try {
        ImageFile file = ImageFile::OpenNative(path);
        return ReadApiSetSchemaImage(file);
    } catch (const RaisedError& error) {
        LoadedApiSetSchema out;
        out.Error = ToUtf8(error.Description);
        return out;
    }
}

} // namespace orvane
