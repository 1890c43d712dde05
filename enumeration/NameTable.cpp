#include "enumeration/NameTable.h"

#include <algorithm>

namespace orvane {

MaybeStop NameTable::ReadWhole(std::uint8_t* into) {
    if (!FitsWhole())
        return std::nullopt;
    Whole.Lend(into, std::size_t(Bytes()));
    return Load(Reader, Whole, Offset, std::size_t(Bytes()));
}

MaybeStop NameTable::ChunkEntry(std::uint32_t index, std::uint32_t& rva) {
    if (index < ChunkFirst || index - ChunkFirst >= ChunkEntries) {
        ChunkFirst = index;
        ChunkEntries = std::min(NameTableChunkEntries, Entries - index);
        Chunk.resize(std::size_t(ChunkEntries) * pe::NamePointerSize);
        const std::uint64_t at = Offset + std::uint64_t(index) * pe::NamePointerSize;
        if (Reader.Read(at, Chunk) != ReadStatus::Ok) {
            ChunkEntries = 0;
            return ReadFailure(Reader);
        }
    }
    rva = LoadLe32(Chunk, std::size_t(index - ChunkFirst) * pe::NamePointerSize);
    return std::nullopt;
}

} // namespace orvane
