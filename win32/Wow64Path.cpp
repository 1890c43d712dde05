#include "win32/Wow64Path.h"

#include <windows.h>

#include <cwctype>
#include <string_view>

namespace orvane::win32 {
namespace {

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](char16_t c) {
            return c == u'/' ? u'\\' : static_cast<char16_t>(std::towlower(c));
        };
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

// The folders under System32 that WOW64 does not redirect.
constexpr std::u16string_view Unredirected[] = {u"catroot", u"catroot2", u"drivers\\etc",
                                                u"logfiles", u"spool"};

#ifndef _WIN64
// A system folder's path, without a separator at its end; empty when it cannot be had.
Text FolderOf(UINT(WINAPI* Ask)(LPWSTR, UINT)) {
    wchar_t folder[MAX_PATH + 1] = {};
    const UINT length = Ask(folder, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH)
        return {};
    Text text(reinterpret_cast<const char16_t*>(folder), length);
    while (!text.empty() && (text.back() == u'\\' || text.back() == u'/'))
        text.pop_back();
    return text;
}
#endif

} // namespace

Text RedirectedLikeWow64(const Text& Path, const Text& System32, const Text& SysWow64) {
    const std::u16string_view path = Path;
    if (System32.empty() || SysWow64.empty() || path.size() <= System32.size() ||
        !SameIgnoringCase(path.substr(0, System32.size()), System32) ||
        (path[System32.size()] != u'\\' && path[System32.size()] != u'/'))
        return Path;
    const std::u16string_view rest = path.substr(System32.size() + 1);
    for (const std::u16string_view folder : Unredirected)
        if (rest.size() > folder.size() &&
            SameIgnoringCase(rest.substr(0, folder.size()), folder) &&
            (rest[folder.size()] == u'\\' || rest[folder.size()] == u'/'))
            return Path;
    return SysWow64 + Text(path.substr(System32.size()));
}

Text ChosenFileAsShown(const Text& Chosen) {
#ifdef _WIN64
    return Chosen;
#else
    BOOL wow64 = FALSE;
    if (!IsWow64Process(GetCurrentProcess(), &wow64) || !wow64)
        return Chosen;
    return RedirectedLikeWow64(Chosen, FolderOf(GetSystemDirectoryW),
                               FolderOf(GetSystemWow64DirectoryW));
#endif
}

} // namespace orvane::win32
