#include "enumeration/NameBlockBuilder.h"

#include <algorithm>
#include <cstring>

namespace orvane {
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

} // namespace orvane
