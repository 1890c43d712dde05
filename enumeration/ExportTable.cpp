#include "enumeration/ExportTable.h"

#include "common/Utf8.h"
#include "enumeration/ByteSource.h"
#include "enumeration/ExportErrors.h"
#include "enumeration/PeHeaders.h"

#include <algorithm>
#include <utility>

namespace orvane {

ExportTable::ExportTable(ExportTable&& other) noexcept {
    *this = std::move(other);
}

ExportTable& ExportTable::operator=(ExportTable&& other) noexcept {
    if (this == &other)
        return *this;
    Error = std::move(other.Error);
    NotAnImage = other.NotAnImage;
    Image = std::move(other.Image);
    Data = other.Data;
    Names = std::move(other.Names);
    Arena = std::move(other.Arena);
    AddressTable = std::exchange(other.AddressTable, nullptr);
    OrdinalTable = std::exchange(other.OrdinalTable, nullptr);
    NameEnds = std::exchange(other.NameEnds, nullptr);
    NamesRead = std::exchange(other.NamesRead, 0);
    NamesInBlock = std::exchange(other.NamesInBlock, 0);
    Rows = std::exchange(other.Rows, nullptr);
    RowCount = std::exchange(other.RowCount, 0);
    Forwards = std::move(other.Forwards);
    ForwarderTexts = std::move(other.ForwarderTexts);
    return *this;
}

ExportEntry ExportTable::Entry(std::size_t index) const {
    const Row row = Rows[index];
    return EntryOf(row.Slot, row.Hint);
}

std::size_t ExportTable::ReportedNameCount() const {
    return std::min<std::size_t>(NamesRead, orvane::ReportedNameCount(Names.Names()));
}

std::optional<ExportEntry> ExportTable::Named(std::uint32_t hint) const {
    if (hint >= NamesRead)
        return std::nullopt;
    return EntryOf(Le16At(OrdinalTable + std::size_t(hint) * pe::OrdinalTableEntrySize), hint);
}

std::string_view ExportTable::NameOf(std::uint32_t hint) const {
    const std::string_view block = Names.Names();
    std::size_t start = 0;
    std::size_t end = 0;
    if (const std::uint8_t* table = Names.SliceNameTable) {
        // Each name ends right before the next one starts, the last one with the block.
        const std::uint32_t first = Le32At(table);
        start = Le32At(table + std::size_t(hint) * pe::NamePointerSize) - first;
        end = hint + 1 < NamesInBlock
                  ? Le32At(table + std::size_t(hint + 1) * pe::NamePointerSize) - first - 1
                  : block.size() - 1;
    } else {
        start = hint == 0 ? 0 : NameEnds[hint - 1] + 1;
        end = NameEnds[hint];
    }
    return block.substr(start, end - start);
}

ExportEntry ExportTable::EntryOf(std::uint32_t slot, std::uint32_t hint) const {
    ExportEntry entry;
    entry.Ordinal = std::uint64_t(Image.OrdinalBase) + slot;
    entry.Rva = Le32At(AddressTable + std::size_t(slot) * pe::AddressTableEntrySize);
    if (hint != NoHint) {
        entry.Hint = hint;
        entry.Name = NameOf(hint);
    }
    if (Data.HoldsForwarder(entry.Rva)) {
        const auto forward = std::lower_bound(
            Forwards.begin(), Forwards.end(), slot,
            [](const Forward& known, std::uint32_t wanted) { return known.Slot < wanted; });
        if (forward != Forwards.end() && forward->Slot == slot)
            entry.Forwarder =
                std::string_view(ForwarderTexts).substr(forward->Start, forward->Length);
    }
    return entry;
}

std::optional<RaisedError> ExportTable::Damage() const {
    if (Error.empty())
        return std::nullopt;
    return FileApiError(FromUtf8(Error));
}

} // namespace orvane
