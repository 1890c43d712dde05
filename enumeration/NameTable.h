// The export name pointer table: read whole when it is small enough, else a chunk at a time.
#pragma once

#include "enumeration/BoundedReader.h"
#include "enumeration/FileWindow.h"
#include "enumeration/PeFormat.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orvane {

// The table is read in one piece up to this size (4 Mi entries).
inline constexpr std::uint64_t MaxWholeNameTableBytes = std::uint64_t(16) << 20;
// Entries read at a time when the table is too big to read in one piece.
inline constexpr std::uint32_t NameTableChunkEntries = 16384;

// An entry of a table already read whole and checked to hold it.
inline std::uint32_t EntryAt(const std::uint8_t* table, std::uint32_t index) {
    return Le32At(table + std::size_t(index) * pe::NamePointerSize);
}

class NameTable {
public:
    // The caller has checked that the file holds the whole table.
    NameTable(BoundedReader& reader, std::uint64_t offset, std::uint32_t entries)
        : Reader(reader), Offset(offset), Entries(entries) {}

    std::uint32_t Size() const { return Entries; }
    std::uint64_t Bytes() const { return std::uint64_t(Entries) * pe::NamePointerSize; }
    // Whether ReadWhole reads the table; else Entry reads it a chunk at a time.
    bool FitsWhole() const { return Bytes() <= MaxWholeNameTableBytes; }

    // Reads the whole table into the room lent at into (Bytes() of it), when FitsWhole.
    MaybeStop ReadWhole(std::uint8_t* into);

    // The whole table, once ReadWhole read it; else empty.
    std::span<const std::uint8_t> WholeTable() const { return {Whole.Data, Whole.Length}; }
    bool IsWhole() const { return Entries != 0 && Whole.Length != 0; }

    // The address in entry index.
    MaybeStop Entry(std::uint32_t index, std::uint32_t& rva) {
        if (Whole.Length != 0) {
            rva = EntryAt(Whole.Data, index);
            return std::nullopt;
        }
        return ChunkEntry(index, rva);
    }

private:
    MaybeStop ChunkEntry(std::uint32_t index, std::uint32_t& rva);

    BoundedReader& Reader;
    std::uint64_t Offset;
    std::uint32_t Entries;
    FileWindow Whole;
    std::vector<std::uint8_t> Chunk;
    std::uint32_t ChunkFirst = 0;
    std::uint32_t ChunkEntries = 0;
};

} // namespace orvane
