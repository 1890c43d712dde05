/*
 * Builds the version and usage strings; the caller supplies the option names, so nothing here
 * depends on the platform.
 */
#include "commands/ProgramUsage.h"

#include <algorithm>
#include <string_view>

#ifndef ORVANE_VERSION
#define ORVANE_VERSION "0"
#endif

namespace orvane {

Text ProgramVersion() {
    // The u prefix carries over to the adjacent narrow literal, so ORVANE_VERSION must be a string
    // literal.
    return u"" ORVANE_VERSION;
}

Text ProgramUsage(const Text& HelpOption, const Text& VersionOption) {
    // The descriptions line up after the longest option.
    std::size_t width = std::max<std::size_t>(4, HelpOption.size());
    width = std::max(width, VersionOption.size());
    const auto line = [width](const Text& name, std::u16string_view description) {
        // No name is longer than width, so the subtraction cannot wrap: with "--help" and
        // "--version" width is 9, and "FILE" gets 7 spaces.
        return u"  " + name + Text(width - name.size() + 2, u' ') + Text(description) + u"\n";
    };
    Text usage = u"Usage: orvane [FILE]\n"
                 u"Shows the names that a DLL or another PE image exports, in a window.\n\n";
    usage += line(u"FILE", u"an image to list at once, as if typed into the Open prompt");
    usage += line(HelpOption, u"show this help and end");
    if (!VersionOption.empty())
        usage += line(VersionOption, u"show the version and end");
    return usage;
}

} // namespace orvane
