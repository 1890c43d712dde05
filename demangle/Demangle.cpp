#include "demangle/Demangle.h"

#include "common/AnsiCodePage.h"
#include "demangle/CallDecoration.h"
#include "demangle/ExpansionBound.h"
#include "demangle/PlatformDemangler.h"

namespace orvane {
namespace {

// A demangler that hands the name back unchanged has not demangled it (MSVC's names of more
// than 4096 characters, shortened to "??@" and a hash, stay as they are). The blank that
// dbghelp leaves at the end of some answers is dropped.
std::optional<std::string> Changed(std::optional<std::string> text, std::string_view name) {
    if (!text)
        return std::nullopt;
    while (!text->empty() && text->back() == ' ')
        text->pop_back();
    if (text->empty() || *text == name)
        return std::nullopt;
    return text;
}

std::optional<std::string> DemangleMicrosoft(std::string_view name) {
    if (!ExpansionIsBounded(name, DecorationScheme::Microsoft))
        return std::nullopt;
    return Changed(DemangleMicrosoftName(std::string(name)), name);
}

// name starts with "_Z".
std::optional<std::string> DemangleItanium(std::string_view name) {
    if (!ExpansionIsBounded(name, DecorationScheme::Itanium))
        return std::nullopt;
    return Changed(DemangleItaniumName(std::string(name)), name);
}

} // namespace

std::optional<std::string> DemangleBytes(std::string_view exportName) {
    if (!MayBeDecorated(exportName) || exportName.size() > MaxDemangledNameLength ||
        exportName.find('\0') != std::string_view::npos)
        return std::nullopt;

    if (exportName.front() == '?')
        return DemangleMicrosoft(exportName);

    std::string_view itanium = exportName;
    // 32-bit objects put one more underscore in front of every name.
    if (itanium.starts_with("__Z"))
        itanium.remove_prefix(1);
    if (itanium.starts_with("_Z")) {
        if (std::optional<std::string> text = DemangleItanium(itanium))
            return text;
    }
    return StripCallDecoration(exportName);
}

std::optional<Text> Demangle(std::u16string_view exportName) {
    // Most exports carry no decoration at all: they are told apart without converting them.
    if (!MayBeDecorated(exportName) || exportName.size() > MaxDemangledNameLength)
        return std::nullopt;
    std::optional<std::string> text = DemangleBytes(ToAnsi(exportName));
    if (!text)
        return std::nullopt;
    return FromAnsi(*text);
}

} // namespace orvane
