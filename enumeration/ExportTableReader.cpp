#include "enumeration/ExportTableReader.h"

#include "common/ByteScan.h"
#include "common/Utf8.h"
#include "enumeration/ByteSource.h"
#include "enumeration/ExportDirectory.h"
#include "enumeration/ExportErrors.h"
#include "enumeration/ExportNameWalk.h"
#include "enumeration/ImageFile.h"
#include "enumeration/PeHeaders.h"

#include <algorithm>
#include <new>
#include <span>
#include <utility>

namespace orvane {
namespace {

namespace errors = export_errors;

// What stops the read at the forwarder of ordinal, when the finder found no text there.
MaybeStop ForwarderStop(TextProblem problem, std::uint64_t ordinal) {
    switch (problem) {
    case TextProblem::None:
        break;
    case TextProblem::OutsideFile:
        return ReadStop{errors::ForwarderOutsideFile(ordinal)};
    case TextProblem::WithoutNul:
        return ReadStop{errors::ForwarderWithoutNul(ordinal)};
    case TextProblem::OverCap:
        return ReadStop{errors::ForwardersExceedLimit(ordinal)};
    case TextProblem::TooScattered:
        return ReadStop{errors::ForwardersTooScattered(ordinal)};
    }
    return std::nullopt;
}

// The same for the DLL name. It is one text, far below the limit of scattered reads: past it,
// it is over the cap.
MaybeStop DllNameStop(TextProblem problem) {
    switch (problem) {
    case TextProblem::None:
        break;
    case TextProblem::OutsideFile:
        return ReadStop{errors::DllNameOutsideFile()};
    case TextProblem::WithoutNul:
        return ReadStop{errors::DllNameWithoutNul()};
    case TextProblem::OverCap:
    case TextProblem::TooScattered:
        return ReadStop{errors::DllNameExceedsLimit()};
    }
    return std::nullopt;
}

} // namespace

// The pass itself; a friend of ExportTable, whose parts it fills.
class ExportTableWalk {
public:
    static ExportTable Read(ByteSource& source) {
        ExportTable table;
        ReadExportData(
            source, table,
            [&table](const ImageHeaders& headers) {
                table.Image.Machine = headers.Machine;
                table.Image.Pe32Plus = headers.Pe32Plus;
            },
            [&table](BoundedReader& reader, RvaMap& map, const ExportDirectory& directory) {
                table.Image.HasExportDirectory = true;
                table.Image.TimeDateStamp = directory.TimeDateStamp;
                table.Image.OrdinalBase = directory.OrdinalBase;
                table.Data = directory.Data;
                return ExportTableWalk(reader, map, directory, table).Run();
            });
        return table;
    }

private:
    using Row = ExportTable::Row;

    ExportTableWalk(BoundedReader& reader, RvaMap& map, const ExportDirectory& directory,
                    ExportTable& table)
        : Reader(reader), Map(map), Directory(directory), Table(table),
          Forwarders(reader, MaxExportNameBlockBytes), DllNames(reader, MaxExportNameBlockBytes) {}

    MaybeStop Run() {
        // The tables' places are checked first; they are read once the names are.
        std::uint64_t addressOffset = 0;
        std::uint64_t ordinalOffset = 0;
        if (auto stop = LocateTable(Reader, Map, Directory.FunctionsRva, Directory.FunctionCount,
                                    pe::AddressTableEntrySize, "address table", addressOffset))
            return stop;
        if (auto stop = LocateTable(Reader, Map, Directory.OrdinalsRva, Directory.NameCount,
                                    pe::OrdinalTableEntrySize, "ordinal table", ordinalOffset))
            return stop;
        MaybeStop namesStop = ReadExportNames(Reader, Map, Directory, Table.Names);
        if (auto stop = ReadTables(addressOffset, ordinalOffset))
            return stop;
        MaybeStop stop = CheckNamed();
        if (!stop)
            stop = namesStop;
        // Which exports have no name is known only once every name is read.
        if (auto unnamed = SortRows(!stop); !stop)
            stop = unnamed;
        std::sort(Table.Forwards.begin(), Table.Forwards.end(),
                  [](const auto& a, const auto& b) { return a.Slot < b.Slot; });
        if (!stop)
            stop = ReadDllName();
        return stop;
    }

    std::uint32_t Address(std::uint32_t slot) const {
        return Le32At(Table.AddressTable + std::size_t(slot) * pe::AddressTableEntrySize);
    }
    std::uint64_t Ordinal(std::uint32_t slot) const {
        return std::uint64_t(Directory.OrdinalBase) + slot;
    }

    // One allocation for the address and ordinal tables, the names' ends (unless the block is a
    // slice whose name table tells), the names of each slot and the rows; then the tables read
    // into it and the names' ends found.
    MaybeStop ReadTables(std::uint64_t addressOffset, std::uint64_t ordinalOffset) {
        const std::string_view block = Table.Names.Names();
        const bool findEnds = Table.Names.SliceNameTable == nullptr;
        // The block holds each name followed by one NUL, at most NameCount of them.
        const std::uint64_t names = std::min<std::uint64_t>(Directory.NameCount, block.size());
        const std::uint64_t functions = Directory.FunctionCount;
        const std::uint64_t addressBytes = CacheLineAligned(functions * pe::AddressTableEntrySize);
        const std::uint64_t ordinalBytes =
            CacheLineAligned(std::uint64_t(Directory.NameCount) * pe::OrdinalTableEntrySize);
        const std::uint64_t endsBytes =
            findEnds ? CacheLineAligned(names * sizeof(std::uint32_t)) : 0;
        const std::uint64_t slotBytes = CacheLineAligned(functions * sizeof(std::uint32_t));
        const std::uint64_t rowBytes = (names + functions) * sizeof(Row);
        const std::uint64_t total = addressBytes + ordinalBytes + endsBytes + slotBytes + rowBytes;
        // Touched nearly all over: huge pages pay from an eighth of one on.
        if (total > SIZE_MAX ||
            !(Table.Arena = AllocateByteBuffer(std::size_t(total), HugePageBytes / 8)))
            return ReadStop{errors::OutOfMemory(total)};

        std::uint8_t* at = Table.Arena.get();
        const auto take = [&at](std::uint64_t bytes) { return std::exchange(at, at + bytes); };
        std::uint8_t* address = take(addressBytes);
        std::uint8_t* ordinal = take(ordinalBytes);
        auto* ends = reinterpret_cast<std::uint32_t*>(take(endsBytes));
        NamesOfSlot = reinterpret_cast<std::uint32_t*>(take(slotBytes));
        Rows = reinterpret_cast<Row*>(take(rowBytes));
        Table.AddressTable = address;
        Table.OrdinalTable = ordinal;
        Table.Rows = Rows;
        std::fill(NamesOfSlot, NamesOfSlot + functions, 0);

        const std::span<std::uint8_t> addressTable(
            address, std::size_t(functions * pe::AddressTableEntrySize));
        const std::span<std::uint8_t> ordinalTable(ordinal, std::size_t(Directory.NameCount) *
                                                                pe::OrdinalTableEntrySize);
        if (Reader.Read(addressOffset, addressTable) != ReadStatus::Ok ||
            Reader.Read(ordinalOffset, ordinalTable) != ReadStatus::Ok)
            return ReadFailure(Reader);

        if (findEnds) {
            Table.NameEnds = ends;
            Table.NamesRead =
                std::uint32_t(FindZeroBytes(reinterpret_cast<const std::uint8_t*>(block.data()),
                                            block.size(), ends, std::size_t(names)));
        } else {
            Table.NamesRead = Directory.NameCount;
        }
        Table.NamesInBlock = Table.NamesRead;
        return std::nullopt;
    }

    // The export that each name read names: counted per slot, its forwarder read once.
    MaybeStop CheckNamed() {
        // In locals: the counts written below could alias the members for all the compiler
        // knows, and this loop runs once per name.
        const std::uint8_t* const ordinals = Table.OrdinalTable;
        const std::uint8_t* const addresses = Table.AddressTable;
        std::uint32_t* const namesOfSlot = NamesOfSlot;
        const std::uint32_t names = Table.NamesRead;
        const std::uint32_t functions = Directory.FunctionCount;
        const ExportDirectory directory = Directory;
        for (std::uint32_t hint = 0; hint < names; ++hint) {
            const std::uint32_t slot =
                Le16At(ordinals + std::size_t(hint) * pe::OrdinalTableEntrySize);
            // Nearly always: a slot with an address whose forwarder, if any, is read already.
            if (slot < functions) {
                const std::uint32_t address =
                    Le32At(addresses + std::size_t(slot) * pe::AddressTableEntrySize);
                if (address != 0 &&
                    (namesOfSlot[slot] != 0 || !directory.Data.HoldsForwarder(address))) {
                    ++namesOfSlot[slot];
                    continue;
                }
            }
            if (auto stop = CheckRareName(hint, slot)) {
                Table.NamesRead = hint;
                return stop;
            }
            ++namesOfSlot[slot];
        }
        return std::nullopt;
    }

    // A name of a slot outside the table or without an address, or the first of a forwarder.
    MaybeStop CheckRareName(std::uint32_t hint, std::uint32_t slot) {
        const std::uint32_t entries = Directory.NameCount;
        if (slot >= Directory.FunctionCount)
            return ReadStop{errors::NameOrdinalOutsideTable(hint, entries, Ordinal(slot),
                                                            Directory.FunctionCount)};
        if (Address(slot) == 0)
            return ReadStop{errors::NameOrdinalWithoutAddress(hint, entries, Ordinal(slot))};
        return ReadForwarder(slot);
    }

    // The rows in ordinal order: a stable counting sort of the names by slot, each unnamed
    // export (when withUnnamed) in its own slot's place, its forwarder read as it comes.
    MaybeStop SortRows(bool withUnnamed) {
        const std::uint8_t* const ordinals = Table.OrdinalTable;
        const std::uint8_t* const addresses = Table.AddressTable;
        std::uint32_t* const namesOfSlot = NamesOfSlot;
        Row* const rows = Rows;
        const std::uint32_t functions = Directory.FunctionCount;
        const ExportDirectory directory = Directory;
        std::size_t forwarded = 0;
        MaybeStop stop;
        std::uint32_t next = 0;
        for (std::uint32_t slot = 0; slot < functions; ++slot) {
            const std::uint32_t names = namesOfSlot[slot];
            const std::uint32_t address =
                Le32At(addresses + std::size_t(slot) * pe::AddressTableEntrySize);
            namesOfSlot[slot] = next; // from here on: where the slot's first row goes
            if (names != 0) {
                next += names;
                forwarded += directory.Data.HoldsForwarder(address) ? names : 0;
                continue;
            }
            if (address == 0 || !withUnnamed || stop)
                continue;
            const bool forwarder = directory.Data.HoldsForwarder(address);
            if (forwarder && (stop = ReadForwarder(slot)))
                continue; // the named exports after it still get their places
            rows[next++] = {slot, ExportTable::NoHint};
            forwarded += forwarder ? 1 : 0;
            ImageFacts& facts = Table.Image;
            ++facts.OrdinalOnlyExports;
            if (!facts.FirstOrdinalOnly)
                facts.FirstOrdinalOnly = Ordinal(slot);
        }
        const std::uint32_t named = Table.NamesRead;
        for (std::uint32_t hint = 0; hint < named; ++hint) {
            const std::uint32_t slot =
                Le16At(ordinals + std::size_t(hint) * pe::OrdinalTableEntrySize);
            rows[namesOfSlot[slot]++] = {slot, hint};
        }
        Table.Image.NamedExports = named;
        Table.Image.ForwardedExports = forwarded;
        Table.RowCount = next;
        return stop;
    }

    // The forwarder text of slot, whose address lies inside the export data.
    MaybeStop ReadForwarder(std::uint32_t slot) {
        std::string_view text;
        TextProblem problem{};
        if (auto stop = Forwarders.Find(Map.ToFileOffset(Address(slot)), text, problem))
            return stop;
        if (auto stop = ForwarderStop(problem, Ordinal(slot)))
            return stop;
        std::string& texts = Table.ForwarderTexts;
        if (texts.size() + text.size() + 1 > MaxExportNameBlockBytes)
            return ReadStop{errors::ForwardersExceedLimit(Ordinal(slot))};
        try {
            Table.Forwards.push_back(
                {slot, std::uint32_t(texts.size()), std::uint32_t(text.size())});
            texts += text;
        } catch (const std::bad_alloc&) {
            return ReadStop{errors::OutOfMemory(texts.size() + text.size())};
        }
        return std::nullopt;
    }

    MaybeStop ReadDllName() {
        if (Directory.NameRva == 0)
            return std::nullopt;
        std::string_view text;
        TextProblem problem{};
        if (auto stop = DllNames.Find(Map.ToFileOffset(Directory.NameRva), text, problem))
            return stop;
        if (auto stop = DllNameStop(problem))
            return stop;
        try {
            Table.Image.DllName = text;
        } catch (const std::bad_alloc&) {
            return ReadStop{errors::OutOfMemory(text.size())};
        }
        return std::nullopt;
    }

    BoundedReader& Reader;
    RvaMap& Map;
    const ExportDirectory& Directory;
    ExportTable& Table;
    TextFinder Forwarders;
    TextFinder DllNames;
    // Per slot, the names read that refer to it; then where its first row goes.
    std::uint32_t* NamesOfSlot = nullptr;
    Row* Rows = nullptr;
};

ExportTable ReadExportTable(ByteSource& source) {
    return ExportTableWalk::Read(source);
}

ExportTable ReadExportTable(const Text& DLLName) {
    std::optional<ImageFile> file = ImageFile::Open(DLLName);
    if (!file)
        throw FileApiError(InvalidDllFile);
    ExportTable table = ReadExportTable(*file);
    if (table.NotAnImage)
        throw FileApiError(FromUtf8(table.Error));
    return table;
}

} // namespace orvane
