#include "enumeration/ExportNameReader.h"

#include "enumeration/BoundedReader.h"
#include "enumeration/ExportDirectory.h"
#include "enumeration/ExportNameWalk.h"
#include "enumeration/PeHeaders.h"

namespace orvane {

ExportNameBlock ReadExportNameBlock(ByteSource& source) {
    ExportNameBlock block;
    BoundedReader reader(source);
    ImageHeaders headers;
    std::optional<ReadStop> stop = ReadImageHeaders(reader, headers);
    if (!stop && headers.HasExportDirectory()) {
        ExportDirectory directory;
        stop = ReadExportDirectory(reader, headers, directory);
        if (!stop)
            stop = ReadExportNames(reader, *headers.Map, directory, block);
    }
    if (stop) {
        block.Error = std::move(stop->Description);
        block.NotAnImage = stop->NotAnImage;
    }
    return block;
}

} // namespace orvane
