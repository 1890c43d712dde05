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

// At least count bytes, or null when the memory is not there. Large buffers are aligned to
// 2 MiB and, on Linux, asked to be backed by huge pages: every freshly touched page costs a
// fault, and one huge page saves 511 of them.
ByteBuffer AllocateByteBuffer(std::size_t count);

} // namespace orvane
