#include "enumeration/ExportNameReader.h"

#include <cstdlib>

namespace orvane {

void ExportNameBlock::FreeStorage::operator()(std::uint8_t* bytes) const noexcept {
    std::free(bytes);
}

ExportNameBlock ReadExportNameBlock(ByteSource& source) {
    (void)source;
    ExportNameBlock block;
    block.Error = "The file is not a PE image: the reader is not written yet.";
    block.NotAnImage = true;
    return block;
}

} // namespace orvane
