#include "enumeration/ExportNameReader.h"

#include "enumeration/ExportDirectory.h"
#include "enumeration/ExportNameWalk.h"

namespace orvane {

std::size_t ReportedNameCount(std::string_view names) {
    std::size_t count = 0;
    ForEachReportedName(names, [&count](std::string_view) {
        ++count;
        return true;
    });
    return count;
}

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
