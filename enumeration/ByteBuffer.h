// Uninitialised byte storage for the reader's large buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace orvane {

struct FreeByteBuffer {
    void operator()(std::uint8_t* bytes) const noexcept;
};
using ByteBuffer = std::unique_ptr<std::uint8_t[], FreeByteBuffer>;

// Buffers of at least this size get huge pages.
inline constexpr std::size_t HugePageBytes = std::size_t(2) << 20;

// bytes rounded up to whole 64-byte cache lines: each part of a buffer that several share
// starts on a line of its own.
constexpr std::uint64_t CacheLineAligned(std::uint64_t bytes) {
    return (bytes + 63) / 64 * 64;
}

// At least count bytes, or null when the memory is not there. Buffers of hugeFrom bytes or more
// are rounded up to whole huge pages, aligned to 2 MiB and, on Linux, asked to be backed by
// huge pages: every freshly touched page costs a fault, and one huge page saves 511 of them.
// A buffer that will be touched nearly all over gains from them below one huge page too.
ByteBuffer AllocateByteBuffer(std::size_t count, std::size_t hugeFrom = HugePageBytes);

} // namespace orvane
