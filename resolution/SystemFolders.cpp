#include "resolution/SystemFolders.h"

#include "common/AnsiCodePage.h"
#include "folders/FilePathInfo.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace orvane {
namespace {

std::optional<std::filesystem::path> Wow64Folder(const std::filesystem::path& system) {
#ifdef _WIN32
    (void)system;
    wchar_t buffer[MAX_PATH + 1];
    const UINT length = GetSystemWow64DirectoryW(buffer, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH)
        return std::nullopt; // 32-bit Windows: one system folder
    return std::filesystem::path(std::wstring(buffer, length));
#else
    // Wine's installation keeps its 32-bit DLLs beside its 64-bit ones.
    std::error_code error;
    if (system.filename() == "x86_64-windows") {
        std::filesystem::path i386 = system.parent_path() / "i386-windows";
        if (std::filesystem::is_directory(i386, error))
            return i386;
    }
    // Wine names it syswow64; a copy from Windows says SysWOW64.
    for (std::filesystem::directory_iterator it(system.parent_path(), error), end;
         !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().native();
        for (char& c : name)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        if (name == "syswow64" && it->is_directory(error))
            return it->path();
    }
    return std::nullopt;
#endif
}

} // namespace

std::filesystem::path NativeFolder(const Text& folder) {
    Text trimmed = folder;
    while (trimmed.size() > 1 && (trimmed.back() == u'\\' || trimmed.back() == u'/'))
        trimmed.pop_back();
#ifdef _WIN32
    return std::filesystem::path(std::wstring(trimmed.begin(), trimmed.end()));
#else
    return std::filesystem::path(ToAnsi(trimmed));
#endif
}

std::filesystem::path NativePath(const Text& path) {
#ifdef _WIN32
    return std::filesystem::path(std::wstring(path.begin(), path.end()));
#else
    std::string bytes = ToAnsi(path);
    std::error_code error;
    if (bytes.find('\\') == std::string::npos || std::filesystem::exists(bytes, error))
        return bytes;
    for (char& c : bytes)
        if (c == '\\')
            c = '/';
    return bytes;
#endif
}

SystemFolders SystemFolders::OfThisMachine() {
    SystemFolders folders;
    folders.System = NativeFolder(FilePathInfo().SystemDir());
    folders.System32 = Wow64Folder(folders.System);
    return folders;
}

SystemFolders SystemFolders::Given(const std::filesystem::path& folder) {
    SystemFolders folders;
    folders.System = folder;
    return folders;
}

} // namespace orvane
