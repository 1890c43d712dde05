#include "enumeration/ExportNameReader.h"

#include "enumeration/BoundedReader.h"
#include "enumeration/ExportNameErrors.h"
#include "enumeration/PeFormat.h"
#include "enumeration/RvaMap.h"
#include "enumeration/ZeroBytes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace orvane {
namespace {

namespace errors = export_errors;

// The names are read in one piece of at most this size (the block's cap and a little more);
// names spread over more of the file are read on their own.
constexpr std::uint64_t MaxNameSpanBytes = std::uint64_t(65) << 20;
// Bytes read past the start of the last name, for its own bytes and NUL.
constexpr std::uint64_t NameSpanLookahead = 64 * 1024;
// The name pointer table is read in one piece up to this size (4 Mi entries).
constexpr std::uint64_t MaxWholeTableBytes = std::uint64_t(16) << 20;
// Names read on their own start with a read of this size, doubled while no NUL turns up.
constexpr std::size_t NameChunkBytes = 4096;
// Bytes read for names on their own, all told: bounds the time a table of names scattered
// over a huge file can take.
constexpr std::uint64_t MaxScatteredReadBytes = std::uint64_t(256) << 20;
// Name table entries read at a time when the table is too big to read in one piece.
constexpr std::size_t TableChunkEntries = 16384;

static_assert(MaxExportNameBlockBytes == std::uint64_t(64) << 20, "the descriptions say 64 MiB");
static_assert(MaxScatteredReadBytes == std::uint64_t(256) << 20, "the descriptions say 256 MiB");

// Where the reading stopped, if it did.
struct Stop {
    std::string Description;
    bool NotAnImage = false;
};

Stop NotImage(std::string description) {
    return {std::move(description), true};
}

Stop ReadFailure(BoundedReader& reader) {
    return {errors::ReadFailed(reader.Underlying().ReadFailure())};
}

// What the headers say about the image's exports.
struct ExportLocation {
    std::optional<RvaMap> Map;
    std::uint32_t Rva = 0;
    std::uint32_t Size = 0;
    bool Present = false;
};

// Reads a header structure whole; one that the file does not hold means the file is no image.
template <typename Describe>
std::optional<Stop> ReadHeader(BoundedReader& reader, std::uint64_t offset,
                               std::span<std::uint8_t> out, Describe describeOutside) {
    switch (reader.Read(offset, out)) {
    case ReadStatus::Ok:
        return std::nullopt;
    case ReadStatus::OutsideSource:
        return NotImage(describeOutside());
    case ReadStatus::Failed:
        break;
    }
    return ReadFailure(reader);
}

std::optional<Stop> ReadHeaders(BoundedReader& reader, ExportLocation& out) {
    std::array<std::uint8_t, pe::DosHeaderSize> dos{};
    const auto dosBytes = std::size_t(std::min<std::uint64_t>(reader.Size(), dos.size()));
    if (reader.Read(0, std::span(dos).first(dosBytes)) != ReadStatus::Ok)
        return ReadFailure(reader);
    if (dosBytes < 2 || LoadLe16(dos, 0) != pe::DosMagic)
        return NotImage(errors::NotMz());
    if (dosBytes < dos.size())
        return NotImage(errors::TooShortForDosHeader(reader.Size()));

    const std::uint32_t peOffset = LoadLe32(dos, pe::DosPeHeaderOffset);
    std::array<std::uint8_t, pe::PeSignatureSize + pe::CoffHeaderSize> pe{};
    if (auto stop =
            ReadHeader(reader, peOffset, pe, [&] { return errors::PeHeaderOutsideFile(peOffset); }))
        return stop;
    if (LoadLe32(pe, 0) != pe::PeSignature)
        return NotImage(errors::NoPeSignature(peOffset));
    const auto coff = std::span<const std::uint8_t>(pe).subspan(pe::PeSignatureSize);
    const std::uint16_t sectionCount = LoadLe16(coff, pe::CoffNumberOfSections);
    const std::uint16_t optionalSize = LoadLe16(coff, pe::CoffSizeOfOptionalHeader);

    const std::uint64_t optionalOffset = std::uint64_t(peOffset) + pe.size();
    std::vector<std::uint8_t> optional(optionalSize);
    if (auto stop = ReadHeader(reader, optionalOffset, optional,
                               [&] { return errors::OptionalHeaderOutsideFile(optionalSize); }))
        return stop;
    const std::uint16_t magic = LoadLe16(optional, pe::OptMagic);
    if (optional.size() < 2 || (magic != pe::Pe32Magic && magic != pe::Pe32PlusMagic))
        return NotImage(errors::UnknownOptionalHeaderMagic(magic));
    // The one place where PE32 and PE32+ differ for this reader.
    const bool plus = magic == pe::Pe32PlusMagic;
    const std::size_t countField =
        plus ? pe::Pe32PlusNumberOfRvaAndSizes : pe::Pe32NumberOfRvaAndSizes;
    const std::size_t directories = plus ? pe::Pe32PlusDataDirectories : pe::Pe32DataDirectories;
    if (optional.size() < directories)
        return NotImage(errors::OptionalHeaderTooShort(optionalSize, plus ? "PE32+" : "PE32",
                                                       std::uint32_t(directories)));
    const std::uint32_t directoryCount = LoadLe32(optional, countField);
    const std::size_t exportEntry = directories + pe::ExportDataDirectory * pe::DataDirectorySize;
    if (directoryCount > pe::ExportDataDirectory &&
        optional.size() < exportEntry + pe::DataDirectorySize)
        return NotImage(errors::DataDirectoriesTooShort(optionalSize, directoryCount));

    std::vector<std::uint8_t> sections(std::size_t(sectionCount) * pe::SectionHeaderSize);
    if (auto stop = ReadHeader(reader, optionalOffset + optionalSize, sections,
                               [&] { return errors::SectionTableOutsideFile(sectionCount); }))
        return stop;
    out.Map.emplace(sections, LoadLe32(optional, pe::OptSizeOfHeaders));

    if (directoryCount > pe::ExportDataDirectory) {
        out.Rva = LoadLe32(optional, exportEntry);
        out.Size = LoadLe32(optional, exportEntry + 4);
    }
    // An address of 0 is how an image says that it has no export directory.
    out.Present = out.Rva != 0;
    return std::nullopt;
}

// A piece of the file held in memory: bytes [Start, Start + Length).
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
    std::optional<std::string_view> NameAt(std::uint64_t offset) const {
        if (!Holds(offset))
            return std::nullopt;
        const std::uint8_t* first = At(offset);
        const auto* nul =
            static_cast<const std::uint8_t*>(std::memchr(first, 0, Length - (offset - Start)));
        if (nul == nullptr)
            return std::nullopt;
        return std::string_view(reinterpret_cast<const char*>(first), std::size_t(nul - first));
    }

    bool EndsWithFile(std::uint64_t fileSize) const { return Start + Length == fileSize; }
};

// Reads [offset, offset + count) into window, reusing its storage when it is big enough.
std::optional<Stop> Load(BoundedReader& reader, FileWindow& window, std::uint64_t offset,
                         std::size_t count) {
    if (count > window.Capacity) {
        window.Bytes = AllocateByteBuffer(count);
        window.Data = window.Bytes.get();
        window.Capacity = window.Bytes ? count : 0;
        window.Length = 0;
        if (!window.Bytes)
            return Stop{errors::OutOfMemory(count)};
    }
    window.Start = offset;
    window.Length = 0;
    if (reader.Read(offset, std::span(window.Data, count)) != ReadStatus::Ok)
        return ReadFailure(reader);
    window.Length = count;
    return std::nullopt;
}

// The entries of the name pointer table, in order: from the whole table read at once, or a
// chunk at a time when the table is too big for that.
class NameTable {
public:
    NameTable(BoundedReader& reader, std::uint64_t offset, std::uint32_t entries)
        : Reader(reader), Offset(offset), Entries(entries) {}

    // Whether ReadWhole can read the table in one piece; else entries come a chunk at a time.
    bool FitsWhole() const {
        return std::uint64_t(Entries) * pe::NamePointerSize <= MaxWholeTableBytes;
    }
    std::uint64_t Bytes() const { return std::uint64_t(Entries) * pe::NamePointerSize; }

    // Reads the whole table into the room lent at into (Bytes() of it), when FitsWhole.
    std::optional<Stop> ReadWhole(std::uint8_t* into) {
        if (!FitsWhole())
            return std::nullopt;
        Whole.Lend(into, std::size_t(Bytes()));
        if (auto stop = Load(Reader, Whole, Offset, std::size_t(Bytes())))
            return stop;
        return std::nullopt;
    }

    // The whole table, when ReadWhole read it.
    std::span<const std::uint8_t> WholeTable() const { return {Whole.Data, Whole.Length}; }

    std::optional<Stop> Entry(std::uint32_t index, std::uint32_t& rva) {
        if (Whole.Length != 0) {
            rva = LoadLe32(WholeTable(), std::size_t(index) * pe::NamePointerSize);
            return std::nullopt;
        }
        if (index < ChunkFirst || index - ChunkFirst >= ChunkEntries) {
            ChunkFirst = index;
            ChunkEntries = std::min<std::uint32_t>(TableChunkEntries, Entries - index);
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

private:
    BoundedReader& Reader;
    std::uint64_t Offset;
    std::uint32_t Entries;
    FileWindow Whole;
    std::vector<std::uint8_t> Chunk;
    std::uint32_t ChunkFirst = 0;
    std::uint32_t ChunkEntries = 0;
};

// An entry of a table already read whole and checked to hold it.
inline std::uint32_t EntryAt(const std::uint8_t* table, std::uint32_t index) {
    const std::uint8_t* entry = table + std::size_t(index) * pe::NamePointerSize;
    return std::uint32_t(entry[0]) | (std::uint32_t(entry[1]) << 8) |
           (std::uint32_t(entry[2]) << 16) | (std::uint32_t(entry[3]) << 24);
}

// Names as linkers lay them out: the whole table read, its addresses rising strictly, the
// first and the last (and so all between) in one section's raw data. Then each name's offset
// is its address plus the amount returned, and the lowest and highest are the first and the
// last, so no entry needs a lookup of its own.
std::optional<std::uint64_t>
OrderedInOneSection(const RvaMap& map, std::span<const std::uint8_t> table, std::uint32_t entries) {
    if (entries == 0 || table.size() != std::uint64_t(entries) * pe::NamePointerSize)
        return std::nullopt;
    const std::uint8_t* data = table.data();
    std::uint32_t previous = EntryAt(data, 0);
    for (std::uint32_t index = 1; index < entries; ++index) {
        const std::uint32_t rva = EntryAt(data, index);
        if (rva <= previous)
            return std::nullopt;
        previous = rva;
    }
    return map.OneSectionDelta(EntryAt(data, 0), previous);
}

// The span of the file from the first to the last name of the table's readable start (up to
// the first entry outside the file), and a little beyond for the last name's own bytes.
std::optional<Stop> ReadNameSpan(BoundedReader& reader, RvaMap& map, NameTable& table,
                                 std::uint32_t entries, FileWindow& span) {
    std::uint64_t low = UINT64_MAX;
    std::uint64_t high = 0;
    for (std::uint32_t index = 0; index < entries; ++index) {
        std::uint32_t rva = 0;
        if (auto stop = table.Entry(index, rva))
            return stop;
        const std::uint64_t offset = map.ToFileOffset(rva);
        if (offset >= reader.Size())
            break;
        low = std::min(low, offset);
        high = std::max(high, offset);
    }
    if (low > high)
        return std::nullopt;
    const std::uint64_t end = std::min(reader.Size(), high + NameSpanLookahead);
    // Names spread wider than this are read one by one instead.
    if (end - low > MaxNameSpanBytes)
        return std::nullopt;
    return Load(reader, span, low, std::size_t(end - low));
}

// ReadNameSpan for a table that OrderedInOneSection accepted with delta: the same span, read
// without a lookup per entry.
std::optional<Stop> ReadOrderedNameSpan(BoundedReader& reader, RvaMap& map, NameTable& table,
                                        std::uint32_t entries, std::uint64_t delta,
                                        FileWindow& span) {
    const std::uint8_t* data = table.WholeTable().data();
    const std::uint64_t low = EntryAt(data, 0) + delta;
    const std::uint64_t high = EntryAt(data, entries - 1) + delta;
    // Some names lie beyond the end of the file: the span ends before the first of them.
    if (high >= reader.Size())
        return ReadNameSpan(reader, map, table, entries, span);
    const std::uint64_t end = std::min(reader.Size(), high + NameSpanLookahead);
    if (end - low > MaxNameSpanBytes)
        return std::nullopt;
    return Load(reader, span, low, std::size_t(end - low));
}

// The block being built. While every name lies in the span right after the one before (as
// linkers lay them out), the block is a slice of the span and nothing is copied.
class BlockBuilder {
public:
    explicit BlockBuilder(FileWindow& names) : Names(names) {}

    // name lies at offset in the file; inSpan tells whether it was found there.
    std::optional<Stop> Add(std::string_view name, std::uint64_t offset, bool inSpan) {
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

    void Finish(ExportNameBlock& block) {
        if (Copy.Bytes != nullptr) {
            block.NameBytes = {reinterpret_cast<const char*>(Copy.Bytes.get()), Copy.Length};
            block.Storage = std::move(Copy.Bytes);
        } else if (!Empty) {
            block.NameBytes = {reinterpret_cast<const char*>(Names.At(SliceStart)),
                               std::size_t(SliceEnd - SliceStart)};
            block.Storage = std::move(Names.Bytes);
        }
    }

private:
    std::optional<Stop> StartCopy() {
        const std::size_t slice = Empty ? 0 : std::size_t(SliceEnd - SliceStart);
        if (auto stop = Reserve(std::max<std::size_t>(slice, NameChunkBytes)))
            return stop;
        if (slice != 0)
            std::memcpy(Copy.Bytes.get(), Names.At(SliceStart), slice);
        Copy.Length = slice;
        return std::nullopt;
    }

    // Room for more bytes; the caller has kept the total within MaxExportNameBlockBytes.
    std::optional<Stop> Reserve(std::size_t more) {
        const std::size_t needed = Copy.Length + more;
        if (Copy.Bytes != nullptr && needed <= Copy.Capacity)
            return std::nullopt;
        const std::size_t capacity = std::size_t(std::min<std::uint64_t>(
            std::max<std::uint64_t>(needed, std::uint64_t(Copy.Capacity) * 2),
            MaxExportNameBlockBytes));
        ByteBuffer grown = AllocateByteBuffer(capacity);
        if (!grown)
            return Stop{errors::OutOfMemory(capacity)};
        if (Copy.Length != 0)
            std::memcpy(grown.get(), Copy.Bytes.get(), Copy.Length);
        Copy.Bytes = std::move(grown);
        Copy.Capacity = capacity;
        return std::nullopt;
    }

    FileWindow& Names;
    bool Empty = true;
    std::uint64_t SliceStart = 0;
    std::uint64_t SliceEnd = 0;
    FileWindow Copy; // Start unused; Length is the bytes written so far
};

// Finds a name that the span does not hold whole: reads from its offset, doubling the
// read until a NUL turns up, the file ends or the block's cap is passed.
class ScatteredNames {
public:
    explicit ScatteredNames(BoundedReader& reader) : Reader(reader) {}

    std::optional<Stop> Find(std::uint64_t offset, std::uint32_t index, std::uint32_t entries,
                             std::string_view& name) {
        if (auto found = Window.NameAt(offset)) {
            name = *found;
            return std::nullopt;
        }
        std::uint64_t want = NameChunkBytes;
        for (;;) {
            const std::uint64_t count = std::min(want, Reader.Size() - offset);
            BytesRead += count;
            if (BytesRead > MaxScatteredReadBytes)
                return Stop{errors::NamesTooScattered(index, entries)};
            if (auto stop = Load(Reader, Window, offset, std::size_t(count)))
                return stop;
            if (auto found = Window.NameAt(offset)) {
                name = *found;
                return std::nullopt;
            }
            if (Window.EndsWithFile(Reader.Size()))
                return Stop{errors::NameWithoutNul(index, entries)};
            if (count > MaxExportNameBlockBytes)
                return Stop{errors::NamesExceedLimit(index, entries)};
            want = count * 2;
        }
    }

private:
    BoundedReader& Reader;
    FileWindow Window;
    std::uint64_t BytesRead = 0;
};

// The names from first to the end of the one at last, when they hold exactly entries NULs:
// the table's own starts mark where each name ends, and the count proves no name ends earlier.
std::optional<std::string_view> SliceOfNames(const FileWindow& names, std::uint64_t first,
                                             std::uint64_t last, std::uint32_t entries) {
    const auto name = names.NameAt(last);
    if (!name)
        return std::nullopt;
    const std::uint64_t end = last + name->size() + 1;
    if (end - first > MaxExportNameBlockBytes ||
        CountZeroBytes(names.At(first), std::size_t(end - first)) != entries)
        return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(names.At(first)),
                            std::size_t(end - first));
}

// The block as a slice of the span, when the whole table was read and the names follow one
// another in table order, as linkers lay them out: then nothing is copied, and a name costs a
// table entry and one byte compared. The table's own starts mark where each name ends; one
// count of the NULs in the slice then proves that no name ends earlier.
std::optional<std::string_view> ContiguousNames(RvaMap& map, const FileWindow& names,
                                                std::span<const std::uint8_t> table,
                                                std::uint32_t entries) {
    if (table.size() != std::uint64_t(entries) * pe::NamePointerSize)
        return std::nullopt;
    std::uint64_t first = 0;
    std::uint64_t previous = 0;
    for (std::uint32_t index = 0; index < entries; ++index) {
        const std::uint64_t offset = map.ToFileOffset(LoadLe32(table, std::size_t(index) * 4));
        if (!names.Holds(offset))
            return std::nullopt;
        if (index == 0)
            first = offset;
        else if (offset <= previous || *names.At(offset - 1) != 0)
            return std::nullopt;
        previous = offset;
    }
    return SliceOfNames(names, first, previous, entries);
}

// ContiguousNames for a table that OrderedInOneSection accepted with delta: the offsets rise
// already, so a name costs a table entry and the byte before it.
std::optional<std::string_view> OrderedContiguousNames(const FileWindow& names,
                                                       std::span<const std::uint8_t> table,
                                                       std::uint32_t entries, std::uint64_t delta) {
    const std::uint8_t* data = table.data();
    const std::uint64_t first = EntryAt(data, 0) + delta;
    const std::uint64_t last = EntryAt(data, entries - 1) + delta;
    if (!names.Holds(first) || !names.Holds(last))
        return std::nullopt;
    // Where the byte before the name at an address lies in the window.
    const std::uint64_t before = delta - names.Start - 1;
    for (std::uint32_t index = 1; index < entries; ++index)
        if (names.Data[std::size_t(EntryAt(data, index) + before)] != 0)
            return std::nullopt;
    return SliceOfNames(names, first, last, entries);
}

std::optional<Stop> ReadNames(BoundedReader& reader, ExportLocation& location,
                              ExportNameBlock& block) {
    RvaMap& map = *location.Map;
    const std::uint64_t directoryOffset = map.ToFileOffset(location.Rva);
    if (!reader.Fits(directoryOffset, pe::ExportDirectorySize))
        return Stop{errors::ExportDirectoryOutsideFile()};

    std::array<std::uint8_t, pe::ExportDirectorySize> directory{};
    if (reader.Read(directoryOffset, directory) != ReadStatus::Ok)
        return ReadFailure(reader);
    const std::uint32_t entries = LoadLe32(directory, pe::ExportNumberOfNames);
    if (entries == 0)
        return std::nullopt;

    const std::uint64_t tableOffset =
        map.ToFileOffset(LoadLe32(directory, pe::ExportAddressOfNames));
    if (tableOffset >= reader.Size())
        return Stop{errors::NameTableOutsideFile(entries)};
    // Checked before anything is allocated for the table.
    if (!reader.Fits(tableOffset, std::uint64_t(entries) * pe::NamePointerSize))
        return Stop{errors::NameTableDoesNotFit(entries)};
    NameTable table(reader, tableOffset, entries);

    // One allocation holds the table and the names' span: each fresh page costs a fault, and
    // large allocations get huge pages (ByteBuffer.h). Only what is read is touched; the span
    // can be no longer than the file.
    const std::size_t tableRoom =
        table.FitsWhole() ? std::size_t((table.Bytes() + 63) / 64 * 64) : 0;
    const auto spanRoom = std::size_t(std::min(reader.Size(), MaxNameSpanBytes));
    FileWindow span;
    span.Bytes = AllocateByteBuffer(tableRoom + spanRoom);
    if (!span.Bytes)
        return Stop{errors::OutOfMemory(tableRoom + spanRoom)};
    span.Lend(span.Bytes.get() + tableRoom, spanRoom);
    if (auto stop = table.ReadWhole(span.Bytes.get()))
        return stop;

    // The names, as linkers lay them out, lie together: one read fetches them all.
    const std::optional<std::uint64_t> delta =
        OrderedInOneSection(map, table.WholeTable(), entries);
    if (auto stop = delta ? ReadOrderedNameSpan(reader, map, table, entries, *delta, span)
                          : ReadNameSpan(reader, map, table, entries, span))
        return stop;
    if (const auto slice = delta ? OrderedContiguousNames(span, table.WholeTable(), entries, *delta)
                                 : ContiguousNames(map, span, table.WholeTable(), entries)) {
        block.NameBytes = *slice;
        block.Storage = std::move(span.Bytes);
        return std::nullopt;
    }

    // Anything else, damage included: name by name, copying where the names do not follow one
    // another, up to the first damaged entry.
    ScatteredNames scattered(reader);
    BlockBuilder builder(span);
    std::uint64_t total = 0;
    std::optional<Stop> stop;
    for (std::uint32_t index = 0; index < entries && !stop; ++index) {
        std::uint32_t rva = 0;
        if ((stop = table.Entry(index, rva)))
            break;
        const std::uint64_t offset = map.ToFileOffset(rva);
        if (offset >= reader.Size()) {
            stop = Stop{errors::NameOutsideFile(index, entries)};
            break;
        }
        std::string_view name;
        const auto inSpan = span.NameAt(offset);
        if (inSpan)
            name = *inSpan;
        else if ((stop = scattered.Find(offset, index, entries, name)))
            break;
        total += name.size() + 1;
        if (total > MaxExportNameBlockBytes) {
            stop = Stop{errors::NamesExceedLimit(index, entries)};
            break;
        }
        stop = builder.Add(name, offset, inSpan.has_value());
    }
    builder.Finish(block);
    return stop;
}

} // namespace

ExportNameBlock ReadExportNameBlock(ByteSource& source) {
    ExportNameBlock block;
    BoundedReader reader(source);
    ExportLocation location;
    std::optional<Stop> stop = ReadHeaders(reader, location);
    if (!stop && location.Present)
        stop = ReadNames(reader, location, block);
    if (stop) {
        block.Error = std::move(stop->Description);
        block.NotAnImage = stop->NotAnImage;
    }
    return block;
}

} // namespace orvane
