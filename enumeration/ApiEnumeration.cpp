#include "enumeration/ApiEnumeration.h"

#include "common/Utf8.h"
#include "enumeration/ExportErrors.h"
#include "enumeration/ExportNameWalk.h"
#include "enumeration/ImageFile.h"

#include <optional>
#include <string_view>

namespace orvane {

void ApiEnumeration::EnumAPIs(Text& DLLName) {
    ExportNameBlock block;
    {
        // Every name is read and the file closed before the first event.
        std::optional<ImageFile> file = ImageFile::Open(DLLName);
        if (!file)
            throw FileApiError(InvalidDllFile);
        block = ReadExportNameBlock(*file);
    }

    // A receiver may rebind GotAPI from inside an event; the run keeps the handler it began
    // with rather than call one that was just destroyed.
    const auto gotApi = GotAPI;
    Bool16 ContinueEnum = TrueBool;
    Text name;
    // As ForEachReportedName splits them, with the NUL sought while the name is widened: one
    // pass over the bytes instead of two.
    std::string_view names = ReportedNames(block.Names());
    while (!names.empty()) {
        const std::size_t length = WidenNextName(names, name);
        names.remove_prefix(length < names.size() ? length + 1 : names.size());
        if (gotApi)
            gotApi(name, ContinueEnum);
        if (ContinueEnum == FalseBool)
            return;
    }
    if (!block.Error.empty())
        throw FileApiError(FromUtf8(block.Error));
}

} // namespace orvane
