#include "enumeration/ExportNameReader.h"

#include "enumeration/ExportDirectory.h"
#include "enumeration/ExportNameWalk.h"

namespace orvane {

ExportNameBlock ReadExportNameBlock(ByteSource& source) {
    ExportNameBlock block;
    ReadExportData(
        source, block, [](const ImageHeaders&) {},
        [&block](BoundedReader& reader, RvaMap& map, const ExportDirectory& directory) {
            return ReadExportNames(reader, map, directory, block);
        });
    return block;
}

} // namespace orvane
