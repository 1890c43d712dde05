#include "enumeration/ExportNameWalk.h"

#include "common/AnsiCodePage.h"
#include "common/ByteScan.h"
#include "enumeration/ByteSource.h"
#include "enumeration/ExportDirectory.h"
#include "enumeration/PeHeaders.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace orvane {
namespace {

// The export name pointer table: read whole when it is small enough, else a chunk at a time.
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

// Where the names of the name table lie in the file, and the span of the file that holds them:
// linkers lay the names out together, in table order, so that one read fetches them all and,
// most often, the block is a slice of that read.
// The names are read in one piece of at most this size (the block's cap and a little more);
// names spread over more of the file are read on their own.
inline constexpr std::uint64_t MaxNameSpanBytes = std::uint64_t(65) << 20;

// The file offset of each entry of the name table.
class NameOffsets {
public:
    // table has been read whole, if it fits.
    NameOffsets(RvaMap& map, NameTable& table);

    NameTable& Table() { return Names; }
    std::uint32_t Size() const { return Names.Size(); }

    // Set when the whole table was read, its addresses rise strictly, and the first and the
    // last (and so all between) lie in one section's raw data: each entry's offset is then its
    // address plus this, and no entry needs a lookup of its own.
    const std::optional<std::uint64_t>& OneSectionDelta() const { return Delta; }

    MaybeStop At(std::uint32_t index, std::uint64_t& offset) {
        std::uint32_t rva = 0;
        if (auto stop = Names.Entry(index, rva))
            return stop;
        offset = Delta ? rva + *Delta : Map.ToFileOffset(rva);
        return std::nullopt;
    }

    RvaMap& Sections() { return Map; }

private:
    RvaMap& Map;
    NameTable& Names;
    std::optional<std::uint64_t> Delta;
};

// Reads into span the file from the first to the last name of the table's readable start (up
// to the first entry outside the file), and a little beyond for the last name's own bytes.
// Reads nothing when the names are spread wider than MaxNameSpanBytes.
MaybeStop ReadNameSpan(BoundedReader& reader, NameOffsets& offsets, FileWindow& span);

// The block as a slice of the span, when the whole table was read and the names follow one
// another in table order: then nothing is copied, and a name costs a table entry and one byte
// compared. The table's own starts mark where each name ends; one count of the NULs in the
// slice then proves that no name ends earlier.
std::optional<std::string_view> ContiguousNames(NameOffsets& offsets, const FileWindow& span);

// Builds the exported-name block name by name. While every name lies in the span right after
// the one before (as linkers lay them out), the block is a slice of the span and nothing is
// copied; from the first name that does not, the block is a copy.
class NameBlockBuilder {
public:
    explicit NameBlockBuilder(FileWindow& names) : Names(names) {}

    // name lies at offset in the file; inSpan tells whether it was found in the span. The
    // caller keeps the block within MaxExportNameBlockBytes.
    MaybeStop Add(std::string_view name, std::uint64_t offset, bool inSpan);

    // Hands the block and its storage (the span's or the copy's) to block.
    void Finish(ExportNameBlock& block);

private:
    MaybeStop StartCopy();
    MaybeStop Reserve(std::size_t more);

    FileWindow& Names;
    bool Empty = true;
    std::uint64_t SliceStart = 0;
    std::uint64_t SliceEnd = 0;
    // The copy, in a window for its storage and growth (Regrow): Start unused; Length is the
    // bytes written so far.
    FileWindow Copy;
};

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

namespace {

// Bytes read past the start of the last name, for its own bytes and NUL.
constexpr std::uint64_t NameSpanLookahead = 64 * 1024;

std::optional<std::uint64_t> RisingInOneSection(const RvaMap& map, const NameTable& table) {
    if (!table.IsWhole())
        return std::nullopt;
    const std::uint8_t* data = table.WholeTable().data();
    std::uint32_t previous = EntryAt(data, 0);
    for (std::uint32_t index = 1; index < table.Size(); ++index) {
        const std::uint32_t rva = EntryAt(data, index);
        if (rva <= previous)
            return std::nullopt;
        previous = rva;
    }
    return map.OneSectionDelta(EntryAt(data, 0), previous);
}

// The names from first to the end of the one at last, when they hold exactly entries NULs.
std::optional<std::string_view> SliceOfNames(const FileWindow& names, std::uint64_t first,
                                             std::uint64_t last, std::uint32_t entries) {
    const auto name = names.TextAt(last);
    if (!name)
        return std::nullopt;
    const std::uint64_t end = last + name->size() + 1;
    if (end - first > MaxExportNameBlockBytes ||
        CountZeroBytes(names.At(first), std::size_t(end - first)) != entries)
        return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(names.At(first)),
                            std::size_t(end - first));
}

// ContiguousNames over the offsets that offsetOf gives for the entries of a table read whole:
// one loop, made once for offsets known to rise (a delta) and once for offsets looked up one by
// one, which it checks to rise. Rising offsets whose first and last lie in the window put every
// name there, so that then a name costs its entry and the byte before it.
template <bool KnownToRise, typename OffsetOf>
std::optional<std::string_view> SliceIfContiguous(const FileWindow& names, std::uint32_t entries,
                                                  OffsetOf offsetOf) {
    const std::uint64_t first = offsetOf(0);
    const std::uint64_t last = offsetOf(entries - 1);
    if (!names.Holds(first) || !names.Holds(last))
        return std::nullopt;
    std::uint64_t previous = first;
    for (std::uint32_t index = 1; index < entries; ++index) {
        const std::uint64_t offset = offsetOf(index);
        if constexpr (!KnownToRise) {
            if (offset <= previous || !names.Holds(offset))
                return std::nullopt;
            previous = offset;
        }
        if (*names.At(offset - 1) != 0)
            return std::nullopt;
    }
    return SliceOfNames(names, first, last, entries);
}

} // namespace

NameOffsets::NameOffsets(RvaMap& map, NameTable& table)
    : Map(map), Names(table), Delta(RisingInOneSection(map, table)) {}

MaybeStop ReadNameSpan(BoundedReader& reader, NameOffsets& offsets, FileWindow& span) {
    const std::uint32_t entries = offsets.Size();
    std::uint64_t low = UINT64_MAX;
    std::uint64_t high = 0;
    std::uint64_t last = 0;
    // Rising offsets: the first and the last bound the rest, unless some lie beyond the end.
    if (offsets.OneSectionDelta() && entries != 0 && !offsets.At(entries - 1, last) &&
        last < reader.Size()) {
        (void)offsets.At(0, low);
        high = last;
    } else {
        for (std::uint32_t index = 0; index < entries; ++index) {
            std::uint64_t offset = 0;
            if (auto stop = offsets.At(index, offset))
                return stop;
            if (offset >= reader.Size())
                break;
            low = std::min(low, offset);
            high = std::max(high, offset);
        }
    }
    if (low > high)
        return std::nullopt;
    const std::uint64_t end = std::min(reader.Size(), high + NameSpanLookahead);
    if (end - low > MaxNameSpanBytes)
        return std::nullopt;
    return Load(reader, span, low, std::size_t(end - low));
}

std::optional<std::string_view> ContiguousNames(NameOffsets& offsets, const FileWindow& span) {
    NameTable& table = offsets.Table();
    if (!table.IsWhole())
        return std::nullopt;
    const std::uint8_t* data = table.WholeTable().data();
    if (const auto& delta = offsets.OneSectionDelta())
        return SliceIfContiguous<true>(
            span, table.Size(),
            [data, delta = *delta](std::uint32_t index) { return EntryAt(data, index) + delta; });
    RvaMap& map = offsets.Sections();
    return SliceIfContiguous<false>(span, table.Size(), [data, &map](std::uint32_t index) {
        return map.ToFileOffset(EntryAt(data, index));
    });
}

namespace {

// The copy starts with room for this much, or for the slice it takes over.
constexpr std::size_t FirstCopyBytes = 4096;

} // namespace

MaybeStop NameBlockBuilder::Add(std::string_view name, std::uint64_t offset, bool inSpan) {
    if (Copy.Bytes == nullptr) {
        if (inSpan && (Empty || offset == SliceEnd)) {
            if (Empty)
                SliceStart = offset;
            Empty = false;
            SliceEnd = offset + name.size() + 1;
            return std::nullopt;
        }
        if (auto stop = StartCopy())
            return stop;
    }
    if (auto stop = Reserve(name.size() + 1))
        return stop;
    std::memcpy(Copy.Bytes.get() + Copy.Length, name.data(), name.size());
    Copy.Bytes[Copy.Length + name.size()] = 0;
    Copy.Length += name.size() + 1;
    return std::nullopt;
}

void NameBlockBuilder::Finish(ExportNameBlock& block) {
    if (Copy.Bytes != nullptr) {
        block.NameBytes = {reinterpret_cast<const char*>(Copy.Bytes.get()), Copy.Length};
        block.Storage = std::move(Copy.Bytes);
    } else if (!Empty) {
        block.NameBytes = {reinterpret_cast<const char*>(Names.At(SliceStart)),
                           std::size_t(SliceEnd - SliceStart)};
        block.Storage = std::move(Names.Bytes);
    }
}

MaybeStop NameBlockBuilder::StartCopy() {
    const std::size_t slice = Empty ? 0 : std::size_t(SliceEnd - SliceStart);
    if (auto stop = Reserve(std::max(slice, FirstCopyBytes)))
        return stop;
    if (slice != 0)
        std::memcpy(Copy.Bytes.get(), Names.At(SliceStart), slice);
    Copy.Length = slice;
    return std::nullopt;
}

MaybeStop NameBlockBuilder::Reserve(std::size_t more) {
    const std::size_t needed = Copy.Length + more;
    if (Copy.Bytes != nullptr && needed <= Copy.Capacity)
        return std::nullopt;
    // Doubling, up to the block's cap: what growing moves stays below what is written.
    const std::size_t capacity = std::size_t(
        std::min<std::uint64_t>(std::max<std::uint64_t>(needed, std::uint64_t(Copy.Capacity) * 2),
                                MaxExportNameBlockBytes));
    return Regrow(Copy, capacity);
}

namespace errors = export_errors;

static_assert(MaxExportNameBlockBytes == std::uint64_t(64) << 20, "the descriptions say 64 MiB");
static_assert(MaxScatteredReadBytes == std::uint64_t(256) << 20, "the descriptions say 256 MiB");

// What stops the walk at name index of entries, when the finder found no text there.
MaybeStop NameStop(TextProblem problem, std::uint32_t index, std::uint32_t entries) {
    switch (problem) {
    case TextProblem::None:
        break;
    case TextProblem::OutsideFile:
        return ReadStop{errors::NameOutsideFile(index, entries)};
    case TextProblem::WithoutNul:
        return ReadStop{errors::NameWithoutNul(index, entries)};
    case TextProblem::OverCap:
        return ReadStop{errors::NamesExceedLimit(index, entries)};
    case TextProblem::TooScattered:
        return ReadStop{errors::NamesTooScattered(index, entries)};
    }
    return std::nullopt;
}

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
    // large allocations get huge pages (AllocateByteBuffer). Only what is read is touched; the span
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
        else if (TextProblem problem{}; (stop = scattered.Find(offset, name, problem)) ||
                                        (stop = NameStop(problem, index, entries)))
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

namespace {

// The first read of a text; names and forwarders are short.
constexpr std::uint64_t FirstReadBytes = 4096;

} // namespace

MaybeStop TextFinder::Find(std::uint64_t offset, std::string_view& text, TextProblem& problem) {
    problem = TextProblem::None;
    if (offset >= Reader.Size()) {
        problem = TextProblem::OutsideFile;
        return std::nullopt;
    }
    if (auto found = Window.TextAt(offset)) {
        text = *found;
        return std::nullopt;
    }
    // Bytes already read are kept as the read grows, so one text costs at most its cap.
    const std::uint64_t limit = std::min(Cap, Reader.Size() - offset);
    Window.Start = offset;
    Window.Length = 0;
    std::uint64_t want = FirstReadBytes;
    for (;;) {
        const std::uint64_t count = std::min(want, limit);
        BytesRead += count - Window.Length;
        if (BytesRead > MaxScatteredReadBytes) {
            problem = TextProblem::TooScattered;
            return std::nullopt;
        }
        if (auto stop = Extend(Reader, Window, std::size_t(count)))
            return stop;
        if (auto found = Window.TextAt(offset)) {
            text = *found;
            return std::nullopt;
        }
        if (Window.EndsWithFile(Reader.Size())) {
            problem = TextProblem::WithoutNul;
            return std::nullopt;
        }
        if (count == limit) {
            problem = TextProblem::OverCap;
            return std::nullopt;
        }
        want = count * 2;
    }
}

std::size_t WidenNextName(std::string_view rest, Text& out) {
    const NameExtent extent = FindNameExtent(rest);
    const std::string_view name = rest.substr(0, extent.Length);
    if (!extent.Ascii) {
        AssignFromAnsi(name, out);
        return extent.Length;
    }
    // One resize to the exact length: names of one length, as most are, fill nothing.
    out.resize(extent.Length);
    WidenAscii(name.data(), extent.Length, out.data());
    return extent.Length;
}

std::size_t ReportedNameCount(std::string_view names) {
    std::size_t count = 0;
    ForEachReportedName(names, [&count](std::string_view) {
        ++count;
        return true;
    });
    return count;
}

ExportNameBlock ReadExportNameBlock(ByteSource& source) {
    ExportNameBlock block;
    ReadExportData(
        source, block, [](const ImageHeaders&) {},
        [&block](BoundedReader& reader, RvaMap& map, const ExportDirectory& directory) {
            return ReadExportNames(reader, map, directory, block);
        });
    return block;
}

} // namespace orvane
