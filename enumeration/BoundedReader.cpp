#include "enumeration/BoundedReader.h"

namespace orvane {

ReadStatus BoundedReader::Read(std::uint64_t offset, std::span<std::uint8_t> out) {
    if (!Fits(offset, out.size()))
        return ReadStatus::OutsideSource;
    if (out.empty())
        return ReadStatus::Ok;
    return Source.ReadAt(offset, out.data(), out.size()) ? ReadStatus::Ok : ReadStatus::Failed;
}

} // namespace orvane
