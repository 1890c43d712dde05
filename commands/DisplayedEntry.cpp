#include "commands/DisplayedEntry.h"

#include "common/Escaping.h"

namespace orvane {

bool NeedsDisplayEscapes(std::u16string_view Entry) {
    for (const char16_t unit : Entry) {
        // Printable ASCII but the backslash, nearly every name's every character, stays.
        if (unit >= 0x20 && unit < 0x7F && unit != u'\\')
            continue;
        // A surrogate is escaped unless it is one of a pair: the escaping itself tells.
        if (unit >= 0xD800 && unit <= 0xDFFF)
            return Escaped(Entry) != Entry;
        if (NeedsEscape(unit))
            return true;
    }
    return false;
}

Text DisplayedEntry(std::u16string_view Entry) {
    return NeedsDisplayEscapes(Entry) ? Escaped(Entry) : Text(Entry);
}

std::size_t DisplayedLength(std::u16string_view Entry) {
    return NeedsDisplayEscapes(Entry) ? Escaped(Entry).size() : Entry.size();
}

} // namespace orvane
