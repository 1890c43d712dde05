#include "enumeration/ByteBuffer.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace orvane {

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

} // namespace orvane
