/*
 * Strips the typed quotes before expanding variables, so quotes that come from a variable's value
 * stay in the path.
 */
#include "commands/TypedPath.h"

#ifdef _WIN32
#include <windows.h>

#include <vector>
#endif

namespace orvane {
namespace {

#ifdef _WIN32
Text ExpandedVariables(const Text& Path) {
    if (Path.find(u'%') == Text::npos)
        return Path;
    const auto* source = reinterpret_cast<const wchar_t*>(Path.c_str());
    // Without a buffer, this call only measures the result.
    const DWORD needed = ExpandEnvironmentStringsW(source, nullptr, 0);
    if (needed == 0)
        return Path;
    std::vector<wchar_t> expanded(needed, L'\0');
    const DWORD written = ExpandEnvironmentStringsW(source, expanded.data(), needed);
    // The environment can change between the two calls; a result that outgrew the buffer leaves
    // the path unexpanded.
    if (written == 0 || written > needed)
        return Path;
    // The count includes the NUL.
    return Text(reinterpret_cast<const char16_t*>(expanded.data()), written - 1);
}
#else
Text ExpandedVariables(const Text& Path) {
    return Path;
}
#endif

} // namespace

Text PathFromTyped(const Text& Typed) {
    Text path = Typed;
    // The length check keeps a lone quote from matching as both ends.
    if (path.size() >= 2 && path.front() == u'"' && path.back() == u'"')
        path = path.substr(1, path.size() - 2);
    return ExpandedVariables(path);
}

} // namespace orvane
