#include "resolution/ApiSetSchema.h"

#include "common/Utf8.h"
#include "enumeration/ByteSource.h"
#include "resolution/ForwarderText.h"

#include <algorithm>

namespace orvane {
namespace {

// Sizes of the published structures, in bytes.
constexpr std::uint64_t HeaderV2 = 8;      // Version, Count
constexpr std::uint64_t ContractV2 = 12;   // NameOffset, NameLength, DataOffset
constexpr std::uint64_t ValueHeaderV2 = 4; // Count
constexpr std::uint64_t ValueV2 = 16;      // NameOffset, NameLength, ValueOffset, ValueLength
constexpr std::uint64_t HeaderV4 = 16;     // Version, Size, Flags, Count
constexpr std::uint64_t ContractV4 = 24;   // Flags, Name, NameLength, Alias, AliasLength, Data
constexpr std::uint64_t ValueHeaderV4 = 8; // Flags, Count
constexpr std::uint64_t ValueV4V6 = 20;    // Flags, NameOffset, NameLength, ValueOffset, Length
constexpr std::uint64_t HeaderV6 = 28;     // Version, Size, Flags, Count, Entries, Hashes, Factor
constexpr std::uint64_t ContractV6 = 24;   // Flags, Name, NameLength, HashedLength, Values, Count
constexpr std::uint64_t HashEntryV6 = 8;   // Hash, Index

// A name longer than this is no module name; it bounds the work per comparison.
constexpr std::uint64_t MaxNameBytes = 2 * 1024;

char16_t LowerAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

// Versions 2 and 4 name a contract without its first four characters ("api-", "ext-").
std::string_view ContractStem(std::string_view contract) {
    return WithoutDllExtension(contract).substr(4);
}

} // namespace

ApiSetSchema::ApiSetSchema(std::span<const std::uint8_t> bytes)
    : Bytes(bytes.begin(), bytes.end()) {
    if (!Holds(0, 4)) {
        Error = "it is too short for a schema header";
        return;
    }
    Version = Field(0);
    std::uint64_t header = 0;
    std::uint64_t entries = 0;
    std::uint64_t entrySize = 0;
    switch (Version) {
    case 2:
        header = HeaderV2, Count = Field(4), entries = HeaderV2, entrySize = ContractV2;
        break;
    case 4:
        header = HeaderV4, Count = Field(12), entries = HeaderV4, entrySize = ContractV4;
        break;
    case 6:
        header = HeaderV6, Count = Field(12), entries = Field(16), entrySize = ContractV6;
        break;
    default:
        Error = "its version " + std::to_string(Version) + " is none of 2, 4 and 6";
        return;
    }
    if (!Holds(0, header))
        Error = "it is too short for a version " + std::to_string(Version) + " schema header";
    else if (!Holds(entries, Count * entrySize) ||
             (Version == 6 && !Holds(Field(20), Count * HashEntryV6)))
        Error = "its " + std::to_string(Count) + " contracts lie outside its bytes";
}

std::optional<std::string> ApiSetSchema::HostOf(std::string_view contract,
                                                std::string_view importer) const {
    if (!Error.empty() || !IsApiSetContract(contract))
        return std::nullopt;
    const std::optional<std::vector<Value>> values = ValuesOf(contract);
    if (!values || values->empty())
        return std::nullopt;
    // The first value is the default; the others each name the importer they are for.
    const Value* chosen = &values->front();
    for (std::size_t i = 1; i < values->size(); ++i) {
        const Value& value = (*values)[i];
        if (value.NameLength > 0 && TextIs(value.NameOffset, value.NameLength, importer)) {
            chosen = &value;
            break;
        }
    }
    if (chosen->HostLength == 0 || chosen->HostLength % 2 != 0 ||
        chosen->HostLength > MaxNameBytes || !Holds(chosen->HostOffset, chosen->HostLength))
        return std::nullopt;
    std::u16string host;
    for (std::uint64_t at = 0; at < chosen->HostLength; at += 2)
        host += char16_t(LoadLe16(Bytes, std::size_t(chosen->HostOffset + at)));
    return ToUtf8(host);
}

std::optional<std::vector<ApiSetSchema::Value>>
ApiSetSchema::ValuesOf(std::string_view contract) const {
    return Version == 6 ? ValuesV6(contract) : ValuesV2V4(contract);
}

std::optional<std::vector<ApiSetSchema::Value>>
ApiSetSchema::ValuesV2V4(std::string_view contract) const {
    const std::string_view stem = ContractStem(contract);
    const bool v2 = Version == 2;
    const std::uint64_t first = v2 ? HeaderV2 : HeaderV4;
    const std::uint64_t size = v2 ? ContractV2 : ContractV4;
    const std::uint64_t nameAt = v2 ? 0 : 4;
    const std::uint64_t dataAt = v2 ? 8 : 20;
    for (std::uint64_t i = 0; i < Count; ++i) {
        const std::uint64_t entry = first + i * size;
        if (!TextIs(Field(entry + nameAt), Field(entry + nameAt + 4), stem))
            continue;
        const std::uint64_t data = Field(entry + dataAt);
        if (v2)
            return ReadValues(data + ValueHeaderV2, Holds(data, 4) ? Field(data) : 0, ValueV2, 0);
        return ReadValues(data + ValueHeaderV4, Holds(data, 8) ? Field(data + 4) : 0, ValueV4V6, 4);
    }
    return std::nullopt;
}

std::optional<std::vector<ApiSetSchema::Value>>
ApiSetSchema::ValuesV6(std::string_view contract) const {
    // Contracts are hashed, and matched, up to their last hyphen: "api-ms-win-core-synch-l1-2"
    // for every version of api-ms-win-core-synch-l1-2-*.
    std::string_view name = WithoutDllExtension(contract);
    name = name.substr(0, name.rfind('-'));
    const std::uint32_t factor = Field(24);
    std::uint32_t hash = 0;
    for (char c : name)
        hash = hash * factor + LowerAscii(char16_t(static_cast<unsigned char>(c)));

    const std::uint64_t hashes = Field(20);
    const std::uint64_t entries = Field(16);
    std::uint64_t low = 0;
    std::uint64_t high = Count;
    while (low < high) {
        const std::uint64_t middle = low + (high - low) / 2;
        const std::uint32_t found = Field(hashes + middle * HashEntryV6);
        if (found < hash) {
            low = middle + 1;
        } else if (found > hash) {
            high = middle;
        } else {
            const std::uint64_t index = Field(hashes + middle * HashEntryV6 + 4);
            if (index >= Count)
                return std::nullopt;
            const std::uint64_t entry = entries + index * ContractV6;
            if (!TextIs(Field(entry + 4), Field(entry + 12), name))
                return std::nullopt;
            return ReadValues(Field(entry + 16), Field(entry + 20), ValueV4V6, 4);
        }
    }
    return std::nullopt;
}

std::optional<std::vector<ApiSetSchema::Value>>
ApiSetSchema::ReadValues(std::uint64_t offset, std::uint64_t count, std::uint64_t entrySize,
                         std::uint64_t fieldsAt) const {
    if (count > Bytes.size() / entrySize || !Holds(offset, count * entrySize))
        return std::nullopt;
    std::vector<Value> values;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t at = offset + i * entrySize + fieldsAt;
        values.push_back({Field(at), Field(at + 4), Field(at + 8), Field(at + 12)});
    }
    return values;
}

bool ApiSetSchema::TextIs(std::uint64_t offset, std::uint64_t length, std::string_view name) const {
    if (length != 2 * std::uint64_t(name.size()) || length > MaxNameBytes || !Holds(offset, length))
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char16_t unit = char16_t(LoadLe16(Bytes, std::size_t(offset + 2 * i)));
        if (LowerAscii(unit) != LowerAscii(char16_t(static_cast<unsigned char>(name[i]))))
            return false;
    }
    return true;
}

std::uint32_t ApiSetSchema::Field(std::uint64_t offset) const {
    return Holds(offset, 4) ? LoadLe32(Bytes, std::size_t(offset)) : 0;
}

bool ApiSetSchema::Holds(std::uint64_t offset, std::uint64_t length) const {
    return offset <= Bytes.size() && length <= Bytes.size() - offset;
}

} // namespace orvane
