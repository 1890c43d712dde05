#include "enumeration/FileWindow.h"

#include <span>

namespace orvane {
namespace {

// Room for at least count bytes, keeping the bytes the window holds: exactly count, as a read
// grows to what it wants.
MaybeStop Reserve(FileWindow& window, std::size_t count) {
    if (count <= window.Capacity)
        return std::nullopt;
    return Regrow(window, count);
}

} // namespace

MaybeStop Regrow(FileWindow& window, std::size_t capacity) {
    ByteBuffer grown = AllocateByteBuffer(capacity);
    if (!grown)
        return ReadStop{export_errors::OutOfMemory(capacity)};
    if (window.Length != 0)
        std::memcpy(grown.get(), window.Data, window.Length);
    window.Bytes = std::move(grown);
    window.Data = window.Bytes.get();
    window.Capacity = capacity;
    return std::nullopt;
}

MaybeStop Load(BoundedReader& reader, FileWindow& window, std::uint64_t offset, std::size_t count) {
    window.Length = 0;
    window.Start = offset;
    return Extend(reader, window, count);
}

MaybeStop Extend(BoundedReader& reader, FileWindow& window, std::size_t count) {
    if (count <= window.Length)
        return std::nullopt;
    if (auto stop = Reserve(window, count))
        return stop;
    const std::span<std::uint8_t> rest(window.Data + window.Length, count - window.Length);
    if (reader.Read(window.Start + window.Length, rest) != ReadStatus::Ok)
        return ReadFailure(reader);
    window.Length = count;
    return std::nullopt;
}

} // namespace orvane
