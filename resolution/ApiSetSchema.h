// The API set schema: which host DLL implements each API set contract ("api-ms-win-*",
// "ext-ms-win-*"), read from the bytes of apisetschema.dll's .apiset section. Versions 2
// (Windows 7), 4 (Windows 8.1) and 6 (Windows 10 and later) are read. Every offset and length
// is checked against the bytes before use: a damaged schema gives no host, never a read
// outside them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class ApiSetSchema {
public:
    // Keeps a copy of the bytes. Error says why they are no schema this reader knows.
    explicit ApiSetSchema(std::span<const std::uint8_t> bytes);

    // Empty, or why the bytes are no schema ("its version 3 is none of 2, 4 and 6").
    std::string Error;
    std::uint32_t Version = 0;

    // The host of contract (a module name, ".dll" optional) for the module importer (a file
    // name such as "kernel32.dll"): the value given for that importer, else the default one.
    // Nothing when the schema holds no such contract, or it has no value, or an empty one.
    std::optional<std::string> HostOf(std::string_view contract, std::string_view importer) const;

private:
    struct Value {
        std::uint64_t NameOffset, NameLength, HostOffset, HostLength;
    };
    // The contract's values, in the schema's order, with its default first; nothing when the
    // contract is not in the schema or its entries do not lie within the bytes.
    std::optional<std::vector<Value>> ValuesOf(std::string_view contract) const;
    std::optional<std::vector<Value>> ValuesV2V4(std::string_view contract) const;
    std::optional<std::vector<Value>> ValuesV6(std::string_view contract) const;
    std::optional<std::vector<Value>> ReadValues(std::uint64_t offset, std::uint64_t count,
                                                 std::uint64_t entrySize,
                                                 std::uint64_t fieldsAt) const;
    // Whether the UTF-16 text at offset (length in bytes) is name, ignoring ASCII case.
    bool TextIs(std::uint64_t offset, std::uint64_t length, std::string_view name) const;
    std::uint32_t Field(std::uint64_t offset) const;
    bool Holds(std::uint64_t offset, std::uint64_t length) const;

    std::vector<std::uint8_t> Bytes;
    std::uint64_t Count = 0; // contracts
};

} // namespace orvane
