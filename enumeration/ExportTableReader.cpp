#include "enumeration/ExportTableReader.h"

#include "common/Utf8.h"
#include "enumeration/BoundedReader.h"
#include "enumeration/ExportDirectory.h"
#include "enumeration/ExportNameWalk.h"
#include "enumeration/FileApiError.h"
#include "enumeration/ImageFile.h"
#include "enumeration/PeFormat.h"
#include "enumeration/PeHeaders.h"
#include "enumeration/ReadStop.h"
#include "enumeration/TextFinder.h"
#include "enumeration/ZeroBytes.h"

#include <algorithm>
#include <new>

namespace orvane {
namespace {

namespace errors = export_errors;

// Room for count items in out, or the error that says there is not enough memory.
template <typename Item>
std::optional<ReadStop> Allocate(std::vector<Item>& out, std::uint64_t count) {
    const std::uint64_t bytes = count * sizeof(Item);
    try {
        if (count > out.max_size())
            throw std::bad_alloc();
        out.resize(std::size_t(count));
    } catch (const std::bad_alloc&) {
        return ReadStop{errors::OutOfMemory(bytes)};
    }
    return std::nullopt;
}

} // namespace

// The pass itself; a friend of ExportTable, whose parts it fills.
class ExportTableWalk {
public:
    static ExportTable Read(ByteSource& source) {
        ExportTable table;
        BoundedReader reader(source);
        ImageHeaders headers;
        std::optional<ReadStop> stop = ReadImageHeaders(reader, headers);
        if (!stop) {
            table.Image.Machine = headers.Machine;
            table.Image.Pe32Plus = headers.Pe32Plus;
        }
        if (!stop && headers.HasExportDirectory()) {
            ExportDirectory directory;
            stop = ReadExportDirectory(reader, headers, directory);
            if (!stop) {
                table.Image.HasExportDirectory = true;
                table.Image.TimeDateStamp = directory.TimeDateStamp;
                table.Image.OrdinalBase = directory.OrdinalBase;
                table.DataRva = directory.DataRva;
                table.DataSize = directory.DataSize;
                stop = ExportTableWalk(reader, *headers.Map, directory, table).Run();
            }
        }
        if (stop) {
            table.Error = std::move(stop->Description);
            table.NotAnImage = stop->NotAnImage;
        }
        return table;
    }

private:
    ExportTableWalk(BoundedReader& reader, RvaMap& map, const ExportDirectory& directory,
                    ExportTable& table)
        : Reader(reader), Map(map), Directory(directory), Table(table),
          Forwarders(reader, MaxExportNameBlockBytes), DllNames(reader, MaxExportNameBlockBytes) {}

    std::optional<ReadStop> Run() {
        std::optional<ReadStop> stop =
            ReadTable(Directory.FunctionsRva, Directory.FunctionCount, pe::AddressTableEntrySize,
                      "address table", Table.AddressTable);
        if (!stop)
            stop = ReadTable(Directory.OrdinalsRva, Directory.NameCount, pe::OrdinalTableEntrySize,
                             "ordinal table", Table.OrdinalTable);
        if (!stop)
            stop = Allocate(NamesOfSlot, Directory.FunctionCount);
        if (!stop)
            stop = ReadNamed();
        // Which exports have no name is known once every name is read.
        if (!stop)
            stop = ReadOrdinalOnly();
        if (auto sorted = SortRows(); sorted && !stop)
            stop = sorted;
        if (!stop)
            stop = ReadDllName();
        std::sort(Table.Forwards.begin(), Table.Forwards.end(),
                  [](const auto& a, const auto& b) { return a.Slot < b.Slot; });
        return stop;
    }

    using Row = ExportTable::Row;

    std::uint32_t Address(std::uint32_t slot) const {
        return LoadLe32(Table.AddressTable, std::size_t(slot) * pe::AddressTableEntrySize);
    }
    std::uint32_t SlotOfName(std::uint32_t hint) const {
        return LoadLe16(Table.OrdinalTable, std::size_t(hint) * pe::OrdinalTableEntrySize);
    }
    std::uint64_t Ordinal(std::uint32_t slot) const {
        return std::uint64_t(Directory.OrdinalBase) + slot;
    }

    // A table of entries of entrySize bytes at rva, whole, as the file holds it.
    std::optional<ReadStop> ReadTable(std::uint32_t rva, std::uint32_t entries,
                                      std::size_t entrySize, std::string_view name,
                                      std::vector<std::uint8_t>& out) {
        if (entries == 0)
            return std::nullopt;
        const std::uint64_t offset = Map.ToFileOffset(rva);
        if (offset >= Reader.Size())
            return ReadStop{errors::TableOutsideFile(name, entries)};
        const std::uint64_t bytes = std::uint64_t(entries) * entrySize;
        // Checked before anything is allocated for the table.
        if (!Reader.Fits(offset, bytes))
            return ReadStop{errors::TableDoesNotFit(name, entries)};
        if (auto stop = Allocate(out, bytes))
            return stop;
        if (Reader.Read(offset, out) != ReadStatus::Ok)
            return ReadFailure(Reader);
        return std::nullopt;
    }

    // The names, read as the name reader reads them, and the export each names.
    std::optional<ReadStop> ReadNamed() {
        std::optional<ReadStop> walkStop = ReadExportNames(Reader, Map, Directory, Table.Names);
        // The block holds the names one after another, each followed by its NUL.
        const std::string_view block = Table.Names.Names();
        const std::uint64_t most = std::min<std::uint64_t>(Directory.NameCount, block.size());
        if (auto stop = Allocate(Table.NameEnds, most))
            return stop;
        const std::size_t read =
            FindZeroBytes(reinterpret_cast<const std::uint8_t*>(block.data()), block.size(),
                          Table.NameEnds.data(), std::size_t(most));
        Table.NameEnds.resize(read);

        const std::uint32_t entries = Directory.NameCount;
        for (std::uint32_t hint = 0; hint < read; ++hint) {
            const std::uint32_t slot = SlotOfName(hint);
            std::optional<ReadStop> stop;
            if (slot >= Directory.FunctionCount)
                stop = ReadStop{errors::NameOrdinalOutsideTable(hint, entries, Ordinal(slot),
                                                                Directory.FunctionCount)};
            else if (Address(slot) == 0)
                stop = ReadStop{errors::NameOrdinalWithoutAddress(hint, entries, Ordinal(slot))};
            else if (NamesOfSlot[slot]++ == 0)
                stop = ReadForwarder(slot);
            if (stop) {
                Table.NameEnds.resize(hint);
                return stop;
            }
        }
        return walkStop;
    }

    std::optional<ReadStop> ReadOrdinalOnly() {
        for (std::uint32_t slot = 0; slot < Directory.FunctionCount; ++slot) {
            if (Address(slot) == 0 || NamesOfSlot[slot] != 0)
                continue;
            if (auto stop = ReadForwarder(slot))
                return stop;
            OrdinalOnlyEnd = slot + 1;
            ++OrdinalOnly;
        }
        return std::nullopt;
    }

    // The forwarder text of slot, when its address lies inside the export data.
    std::optional<ReadStop> ReadForwarder(std::uint32_t slot) {
        const std::uint32_t rva = Address(slot);
        if (!Directory.HoldsForwarder(rva))
            return std::nullopt;
        const std::uint64_t offset = Map.ToFileOffset(rva);
        if (offset >= Reader.Size())
            return ReadStop{errors::ForwarderOutsideFile(Ordinal(slot))};
        std::string_view text;
        TextProblem problem = TextProblem::None;
        if (auto stop = Forwarders.Find(offset, text, problem))
            return stop;
        switch (problem) {
        case TextProblem::None:
            break;
        case TextProblem::WithoutNul:
            return ReadStop{errors::ForwarderWithoutNul(Ordinal(slot))};
        case TextProblem::OverCap:
            return ReadStop{errors::ForwardersExceedLimit(Ordinal(slot))};
        case TextProblem::TooScattered:
            return ReadStop{errors::ForwardersTooScattered(Ordinal(slot))};
        }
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

    // The exports read, in ordinal order: a stable counting sort of the names by slot, with
    // each unnamed export in its own slot's place.
    std::optional<ReadStop> SortRows() {
        const std::size_t named = Table.NameEnds.size();
        if (auto stop = Allocate(Table.Rows, std::uint64_t(named) + OrdinalOnly))
            return stop;
        ImageFacts& facts = Table.Image;
        std::uint32_t next = 0;
        for (std::uint32_t slot = 0; slot < NamesOfSlot.size(); ++slot) {
            const std::uint32_t names = NamesOfSlot[slot];
            const bool forwarded = Directory.HoldsForwarder(Address(slot));
            NamesOfSlot[slot] = next; // from here on: where the slot's first row goes
            if (names != 0) {
                next += names;
                facts.ForwardedExports += forwarded ? names : 0;
            } else if (slot < OrdinalOnlyEnd && Address(slot) != 0) {
                Table.Rows[next++] = {slot, ExportTable::NoHint};
                facts.ForwardedExports += forwarded ? 1 : 0;
                if (!facts.FirstOrdinalOnly)
                    facts.FirstOrdinalOnly = Ordinal(slot);
            }
        }
        for (std::uint32_t hint = 0; hint < named; ++hint) {
            const std::uint32_t slot = SlotOfName(hint);
            Table.Rows[NamesOfSlot[slot]++] = {slot, hint};
        }
        facts.NamedExports = named;
        facts.OrdinalOnlyExports = OrdinalOnly;
        return std::nullopt;
    }

    std::optional<ReadStop> ReadDllName() {
        if (Directory.NameRva == 0)
            return std::nullopt;
        const std::uint64_t offset = Map.ToFileOffset(Directory.NameRva);
        if (offset >= Reader.Size())
            return ReadStop{errors::DllNameOutsideFile()};
        std::string_view text;
        TextProblem problem = TextProblem::None;
        if (auto stop = DllNames.Find(offset, text, problem))
            return stop;
        switch (problem) {
        case TextProblem::None:
            break;
        case TextProblem::WithoutNul:
            return ReadStop{errors::DllNameWithoutNul()};
        case TextProblem::OverCap:
        case TextProblem::TooScattered: // one read, far below that limit
            return ReadStop{errors::DllNameExceedsLimit()};
        }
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
    std::vector<std::uint32_t> NamesOfSlot;
    std::uint32_t OrdinalOnly = 0;
    std::uint32_t OrdinalOnlyEnd = 0; // the unnamed exports read lie below this slot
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
