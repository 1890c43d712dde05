#include "enumeration/NameSpan.h"

#include "common/ByteScan.h"
#include "enumeration/ExportNameReader.h"

#include <algorithm>

namespace orvane {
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

} // namespace orvane
