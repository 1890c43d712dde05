#include "enumeration/ExportTable.h"

#include "common/Utf8.h"
#include "enumeration/BoundedReader.h"
#include "enumeration/FileApiError.h"
#include "enumeration/PeFormat.h"

#include <algorithm>

namespace orvane {

ExportEntry ExportTable::Entry(std::size_t index) const {
    const Row row = Rows[index];
    return EntryOf(row.Slot, row.Hint);
}

std::optional<ExportEntry> ExportTable::Named(std::uint32_t hint) const {
    if (hint >= NameCount())
        return std::nullopt;
    return EntryOf(LoadLe16(OrdinalTable, std::size_t(hint) * pe::OrdinalTableEntrySize), hint);
}

ExportEntry ExportTable::EntryOf(std::uint32_t slot, std::uint32_t hint) const {
    ExportEntry entry;
    entry.Ordinal = std::uint64_t(Image.OrdinalBase) + slot;
    entry.Rva = LoadLe32(AddressTable, std::size_t(slot) * pe::AddressTableEntrySize);
    if (hint != NoHint) {
        entry.Hint = hint;
        const std::uint32_t start = hint == 0 ? 0 : NameEnds[hint - 1] + 1;
        entry.Name = Names.Names().substr(start, NameEnds[hint] - start);
    }
    if (entry.Rva - DataRva < DataSize) {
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

void ExportTable::RaiseDamage() const {
    if (auto damage = Damage())
        throw *damage;
}

} // namespace orvane
