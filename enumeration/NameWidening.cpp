#include "enumeration/NameWidening.h"

#include "common/AnsiCodePage.h"
#include "common/ByteScan.h"

namespace orvane {

std::size_t WidenNextName(std::string_view rest, Text& out) {
    const NameExtent extent = FindNameExtent(rest);
    const std::string_view name = rest.substr(0, extent.Length);
    if (!extent.Ascii) {
        AssignFromAnsi(name, out);
        return extent.Length;
    }
    // One resize to the exact length: names of one length, as most are, fill nothing.
    out.resize(extent.Length);
    WidenAscii(name.data(), extent.Length, out.data());
    return extent.Length;
}

} // namespace orvane
