#include "enumeration/ByteSource.h"

#include <cstdlib>
#include <cstring>
#include <span>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace orvane {

bool MemoryByteSource::ReadAt(std::uint64_t offset, void* out, std::size_t count) {
    if (offset > Bytes.size() || count > Bytes.size() - offset)
        return false;
    if (count != 0)
        std::memcpy(out, Bytes.data() + offset, count);
    return true;
}

void FreeByteBuffer::operator()(std::uint8_t* bytes) const noexcept {
    std::free(bytes);
}

ByteBuffer AllocateByteBuffer(std::size_t count, std::size_t hugeFrom) {
    if (count == 0)
        count = 1;
#if defined(__linux__)
    constexpr std::size_t HugePage = HugePageBytes;
    if (count >= hugeFrom) {
        if (count > SIZE_MAX - HugePage)
            return nullptr;
        const std::size_t rounded = (count + HugePage - 1) / HugePage * HugePage;
        auto* bytes = static_cast<std::uint8_t*>(std::aligned_alloc(HugePage, rounded));
        if (bytes != nullptr)
            madvise(bytes, rounded, MADV_HUGEPAGE); // a hint; without it the buffer still works
        return ByteBuffer(bytes);
    }
#else
    (void)hugeFrom;
#endif
    return ByteBuffer(static_cast<std::uint8_t*>(std::malloc(count)));
}

ReadStatus BoundedReader::Read(std::uint64_t offset, std::span<std::uint8_t> out) {
    if (!Fits(offset, out.size()))
        return ReadStatus::OutsideSource;
    if (out.empty())
        return ReadStatus::Ok;
    return Source.ReadAt(offset, out.data(), out.size()) ? ReadStatus::Ok : ReadStatus::Failed;
}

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
