#include "enumeration/ByteSource.h"

#include <cstring>

namespace orvane {

bool MemoryByteSource::ReadAt(std::uint64_t offset, void* out, std::size_t count) {
    if (offset > Bytes.size() || count > Bytes.size() - offset)
        return false;
    if (count != 0)
        std::memcpy(out, Bytes.data() + offset, count);
    return true;
}

} // namespace orvane
