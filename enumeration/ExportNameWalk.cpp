#include "enumeration/ExportNameWalk.h"

#include "enumeration/FileWindow.h"
#include "enumeration/NameBlockBuilder.h"
#include "enumeration/NameSpan.h"
#include "enumeration/NameTable.h"
#include "enumeration/TextFinder.h"

#include <algorithm>

namespace orvane {
namespace {

namespace errors = export_errors;

static_assert(MaxExportNameBlockBytes == std::uint64_t(64) << 20, "the descriptions say 64 MiB");
static_assert(MaxScatteredReadBytes == std::uint64_t(256) << 20, "the descriptions say 256 MiB");

constexpr TextErrors<std::uint32_t, std::uint32_t> NameErrors{
    errors::NameOutsideFile, errors::NameWithoutNul, errors::NamesExceedLimit,
    errors::NamesTooScattered};

} // namespace

MaybeStop ReadExportNames(BoundedReader& reader, RvaMap& map, const ExportDirectory& directory,
                          ExportNameBlock& block) {
    const std::uint32_t entries = directory.NameCount;
    if (entries == 0)
        return std::nullopt;
    std::uint64_t tableOffset = 0;
    if (auto stop = LocateTable(reader, map, directory.NamesRva, entries, pe::NamePointerSize,
                                "name table", tableOffset))
        return stop;
    NameTable table(reader, tableOffset, entries);

    // One allocation holds the table and the names' span: each fresh page costs a fault, and
    // large allocations get huge pages (ByteBuffer.h). Only what is read is touched; the span
    // can be no longer than the file.
    const std::size_t tableRoom =
        table.FitsWhole() ? std::size_t(CacheLineAligned(table.Bytes())) : 0;
    const auto spanRoom = std::size_t(std::min(reader.Size(), MaxNameSpanBytes));
    FileWindow span;
    span.Bytes = AllocateByteBuffer(tableRoom + spanRoom);
    if (!span.Bytes)
        return ReadStop{errors::OutOfMemory(tableRoom + spanRoom)};
    // span owns the allocation and lends itself the room after the table. Safe only because
    // ReadNameSpan never loads more than min(file size, MaxNameSpanBytes), that is spanRoom: a
    // larger load would replace span.Bytes and free the table with it.
    span.Lend(span.Bytes.get() + tableRoom, spanRoom);
    if (auto stop = table.ReadWhole(span.Bytes.get()))
        return stop;

    // The names, as linkers lay them out, lie together: one read fetches them all.
    NameOffsets offsets(map, table);
    if (auto stop = ReadNameSpan(reader, offsets, span))
        return stop;
    if (const auto slice = ContiguousNames(offsets, span)) {
        block.NameBytes = *slice;
        block.Storage = std::move(span.Bytes);
        // In one section, names lie as far apart as their addresses, and the slice starts at
        // the first: the table tells where each name starts without a lookup.
        if (offsets.OneSectionDelta())
            block.SliceNameTable = table.WholeTable().data();
        return std::nullopt;
    }

    // Anything else, damage included: name by name, copying where the names do not follow one
    // another, up to the first damaged entry.
    TextFinder scattered(reader, MaxExportNameBlockBytes);
    NameBlockBuilder builder(span);
    std::uint64_t total = 0;
    MaybeStop stop;
    for (std::uint32_t index = 0; index < entries && !stop; ++index) {
        std::uint64_t offset = 0;
        if ((stop = offsets.At(index, offset)))
            break;
        // The span holds only bytes of the file: an offset outside it is the finder's to tell.
        std::string_view name;
        const auto inSpan = span.TextAt(offset);
        if (inSpan)
            name = *inSpan;
        else if ((stop = scattered.FindOrStop(offset, name, NameErrors, index, entries)))
            break;
        total += name.size() + 1;
        if (total > MaxExportNameBlockBytes) {
            stop = ReadStop{errors::NamesExceedLimit(index, entries)};
            break;
        }
        stop = builder.Add(name, offset, inSpan.has_value());
    }
    builder.Finish(block);
    return stop;
}

} // namespace orvane
