// A piece of the file held in memory, and the reads that fill it.
#pragma once

#include "enumeration/BoundedReader.h"
#include "enumeration/ByteBuffer.h"
#include "enumeration/ReadStop.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace orvane {

// Bytes [Start, Start + Length) of the file.
struct FileWindow {
    ByteBuffer Bytes;             // the window's own storage, if it has any
    std::uint8_t* Data = nullptr; // where its bytes are: in Bytes, or in storage lent to it
    std::uint64_t Start = 0;
    std::size_t Length = 0;
    std::size_t Capacity = 0;

    bool Holds(std::uint64_t offset) const { return offset >= Start && offset - Start < Length; }
    const std::uint8_t* At(std::uint64_t offset) const { return Data + (offset - Start); }

    // Uses capacity bytes at data, owned by someone else, for what Load reads.
    void Lend(std::uint8_t* data, std::size_t capacity) {
        Data = data;
        Capacity = capacity;
        Length = 0;
    }

    // The bytes from offset up to its first NUL, when the window holds both.
    std::optional<std::string_view> TextAt(std::uint64_t offset) const {
        if (!Holds(offset))
            return std::nullopt;
        const std::uint8_t* first = At(offset);
        // Holds(offset): what lies after it fits in the window, and so in a size_t.
        const auto rest = static_cast<std::size_t>(Length - (offset - Start));
        const auto* nul = static_cast<const std::uint8_t*>(std::memchr(first, 0, rest));
        if (nul == nullptr)
            return std::nullopt;
        return std::string_view(reinterpret_cast<const char*>(first), std::size_t(nul - first));
    }

    bool EndsWithFile(std::uint64_t fileSize) const { return Start + Length == fileSize; }
};

// Gives window storage of its own for capacity bytes, at least the Length it holds, and moves
// those bytes there. The callers choose the capacity: each grows by its own rule.
std::optional<ReadStop> Regrow(FileWindow& window, std::size_t capacity);

// Reads [offset, offset + count) into window, reusing its storage when it is big enough.
std::optional<ReadStop> Load(BoundedReader& reader, FileWindow& window, std::uint64_t offset,
                             std::size_t count);

// Makes window hold count bytes from its Start: keeps the bytes it holds and reads the rest.
std::optional<ReadStop> Extend(BoundedReader& reader, FileWindow& window, std::size_t count);

} // namespace orvane
