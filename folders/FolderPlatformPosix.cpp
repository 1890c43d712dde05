#include "folders/FolderPlatformPosix.h"

#include "folders/Utf16Evidence.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <stdlib.h>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace orvane {
namespace {

// HRESULTs that the shell gives for an unknown folder number and for a missing folder.
constexpr std::int32_t InvalidArgument = static_cast<std::int32_t>(0x80070057u);
constexpr std::int32_t FileNotFound = static_cast<std::int32_t>(0x80070002u);

// The CSIDL_FLAG_* bits that callers may add to a folder number.
constexpr std::int32_t FolderFlags = 0xFF00;

// user-dirs.dirs is a few lines; anything much larger is not one.
constexpr std::size_t UserDirsCap = 64 * 1024;

bool IsFolder(const std::string& path) {
    std::error_code ignored;
    return !path.empty() && std::filesystem::is_directory(path, ignored);
}

std::string Join(std::string base, std::string_view child) {
    if (base.empty())
        return {};
    if (base.back() != '/')
        base.push_back('/');
    base.append(child);
    return base;
}

std::string ParentOf(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Windows' way of filling a caller's buffer: the length written, or the size needed.
std::uint32_t CopyOut(const std::string& path, char* buffer, std::uint32_t size) {
    if (path.empty())
        return 0;
    if (path.size() >= size)
        return path.size() >= UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(path.size() + 1);
    std::memcpy(buffer, path.data(), path.size());
    buffer[path.size()] = '\0';
    return static_cast<std::uint32_t>(path.size());
}

// Reads a small regular file; never blocks on a FIFO, never reads past the cap.
std::string ReadSmallFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string contents;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        char chunk[4096];
        while (contents.size() < UserDirsCap) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got <= 0)
                break;
            contents.append(chunk, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    return contents;
}

// The value of XDG_<key>_DIR in the text of user-dirs.dirs: "$HOME/..." or an absolute path,
// in double quotes, backslash escaping the next character. The last assignment wins.
std::optional<std::string> UserDirFromFile(std::string_view contents, std::string_view key,
                                           const std::string& home) {
    const std::string name = "XDG_" + std::string(key) + "_DIR=\"";
    std::optional<std::string> found;
    while (!contents.empty()) {
        const std::size_t end = contents.find('\n');
        std::string_view line = contents.substr(0, end);
        contents.remove_prefix(end == std::string_view::npos ? contents.size() : end + 1);

        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        if (line.substr(0, name.size()) != name)
            continue;
        line.remove_prefix(name.size());
        std::string value;
        bool closed = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                value.push_back(line[++i]);
            } else if (line[i] == '"') {
                closed = true;
                break;
            } else {
                value.push_back(line[i]);
            }
        }
        if (!closed)
            continue;
        if (value.rfind("$HOME", 0) == 0) {
            std::string_view rest = std::string_view(value).substr(5);
            if (!rest.empty() && rest.front() != '/')
                continue; // "$HOMEWORK" is no home-relative path
            rest.remove_prefix(std::min(rest.find_first_not_of('/'), rest.size()));
            if (home.empty())
                continue;
            found = rest.empty() ? home : Join(home, rest);
        } else if (!value.empty() && value.front() == '/') {
            found = std::move(value);
        }
    }
    return found;
}

// Where a shell special folder lies on POSIX.
enum class Source {
    Virtual,      // a folder of the shell's namespace that has no path
    UserDir,      // an XDG user folder: Name is its key, Under its default under home
    XdgBase,      // an XDG base folder: Name is its variable, Under its default under home
    Home,         // the home folder itself
    Fonts,        // the user's font folder
    Windows,      // the Windows folder
    System,       // the system folder
    SystemX86,    // the folder of 32-bit system DLLs
    PrefixDriveC, // a folder in the prefix's drive_c: Under is its name there
};

struct SpecialFolderEntry {
    std::int32_t Number; // the shell's CSIDL number
    Source From;
    const char* Name = nullptr;
    const char* Under = nullptr;
};

// One table from the shell's numbers to their POSIX counterparts; numbers not listed are
// unknown here.
constexpr SpecialFolderEntry SpecialFolders[] = {
    {0x00, Source::UserDir, "DESKTOP", "Desktop"},     // CSIDL_DESKTOP: its path is the desktop's
    {0x01, Source::Virtual},                           // CSIDL_INTERNET
    {0x03, Source::Virtual},                           // CSIDL_CONTROLS
    {0x04, Source::Virtual},                           // CSIDL_PRINTERS
    {0x05, Source::UserDir, "DOCUMENTS", "Documents"}, // CSIDL_PERSONAL
    {0x0A, Source::Virtual},                           // CSIDL_BITBUCKET
    {0x0C, Source::Virtual},                           // the desktop's My Documents item
    {0x0D, Source::UserDir, "MUSIC", "Music"},         // CSIDL_MYMUSIC
    {0x0E, Source::UserDir, "VIDEOS", "Videos"},       // CSIDL_MYVIDEO
    {0x10, Source::UserDir, "DESKTOP", "Desktop"},     // CSIDL_DESKTOPDIRECTORY
    {0x11, Source::Virtual},                           // CSIDL_DRIVES
    {0x12, Source::Virtual},                           // CSIDL_NETWORK
    {0x14, Source::Fonts},                             // CSIDL_FONTS
    {0x15, Source::UserDir, "TEMPLATES", "Templates"}, // CSIDL_TEMPLATES
    {0x1A, Source::XdgBase, "XDG_CONFIG_HOME", ".config"},        // CSIDL_APPDATA
    {0x1C, Source::XdgBase, "XDG_DATA_HOME", ".local/share"},     // CSIDL_LOCAL_APPDATA
    {0x20, Source::XdgBase, "XDG_CACHE_HOME", ".cache"},          // CSIDL_INTERNET_CACHE
    {0x24, Source::Windows},                                      // CSIDL_WINDOWS
    {0x25, Source::System},                                       // CSIDL_SYSTEM
    {0x26, Source::PrefixDriveC, nullptr, "Program Files"},       // CSIDL_PROGRAM_FILES
    {0x27, Source::UserDir, "PICTURES", "Pictures"},              // CSIDL_MYPICTURES
    {0x28, Source::Home},                                         // CSIDL_PROFILE
    {0x29, Source::SystemX86},                                    // CSIDL_SYSTEMX86
    {0x2A, Source::PrefixDriveC, nullptr, "Program Files (x86)"}, // CSIDL_PROGRAM_FILESX86
    {0x31, Source::Virtual},                                      // CSIDL_CONNECTIONS
    {0x3D, Source::Virtual},                                      // CSIDL_COMPUTERSNEARME
};

// What the POSIX item list holds: the folder's path, empty for a virtual folder.
struct PosixItemList {
    std::string Path;
};

class PosixFolderPlatform final : public FolderPlatform {
public:
    explicit PosixFolderPlatform(PosixFolderRoots roots) : Roots(std::move(roots)) {
        // A root left out knows nothing, rather than failing each call.
        if (!Roots.Environment)
            Roots.Environment = [](const char*) { return std::optional<std::string>(); };
        if (!Roots.Home)
            Roots.Home = [] { return std::string(); };
    }

    std::uint32_t WindowsDirectory(char* buffer, std::uint32_t size) const override {
        return CopyOut(WindowsFolder(), buffer, size);
    }

    std::uint32_t SystemDirectory(char* buffer, std::uint32_t size) const override {
        return CopyOut(SystemFolder(), buffer, size);
    }

    std::uint32_t TempPath(std::uint32_t size, char* buffer) const override {
        std::string temp = Variable("TMPDIR");
        if (temp.empty())
            temp = "/tmp";
        // Like every folder answer, the temporary folder ends in a separator; "\\" is one
        // to the POSIX file layer.
        if (temp.back() != '/' && temp.back() != '\\')
            temp += '\\';
        return CopyOut(temp, buffer, size);
    }

    std::int32_t SpecialFolderLocation(std::int32_t, std::int32_t folder,
                                       ItemList& list) const override {
        list = nullptr;
        // The CSIDL_FLAG_* bits are dropped: nothing is created here, and every folder is
        // checked for existence whatever the flags ask.
        if (folder < 0 || folder > 0xFFFF)
            return InvalidArgument;
        const std::int32_t number = folder & ~FolderFlags;
        for (const SpecialFolderEntry& entry : SpecialFolders) {
            if (entry.Number != number)
                continue;
            std::string path;
            if (entry.From != Source::Virtual) {
                path = Resolve(entry);
                if (!IsFolder(path))
                    return FileNotFound;
            }
            list = new PosixItemList{std::move(path)};
            return ResultOk;
        }
        return InvalidArgument;
    }

    bool PathFromItemList(ItemList list, char* buffer) const override {
        if (list == nullptr)
            return false;
        const std::string& path = static_cast<const PosixItemList*>(list)->Path;
        // Like the shell, refuse a path that does not fit in MaxPath with its NUL.
        if (path.empty() || path.size() >= MaxPath)
            return false;
        CopyOut(path, buffer, MaxPath);
        return true;
    }

    void FreeItemList(ItemList list) const override { delete static_cast<PosixItemList*>(list); }

    bool TextIsUnicode(const void* bytes, std::int32_t size, std::int32_t& flags) const override {
        if (bytes == nullptr || size <= 0) {
            flags = 0;
            return false;
        }
        const std::string_view text(static_cast<const char*>(bytes), std::size_t(size));
        std::int32_t passed = 0;
        if ((flags & TextUnicodeSignature) != 0 && StartsWithUtf16Signature(text))
            passed |= TextUnicodeSignature;
        if ((flags & TextUnicodeAscii16) != 0 && HasAscii16Pattern(text))
            passed |= TextUnicodeAscii16;
        flags = passed;
        return passed != 0;
    }

private:
    // An environment variable's value; empty when unset or empty.
    std::string Variable(const char* name) const {
        std::optional<std::string> value = Roots.Environment(name);
        return value ? std::move(*value) : std::string();
    }

    std::string Home() const { return Roots.Home(); }

    std::string Prefix() const {
        const std::string prefix = Variable("WINEPREFIX");
        return prefix.empty() ? Join(Home(), ".wine") : prefix;
    }

    std::string Installation(std::string_view architecture) const {
        for (const std::string& library : Roots.WineLibraryFolders) {
            std::string folder = Join(library, architecture);
            if (IsFolder(folder))
                return folder;
        }
        return {};
    }

    std::string SystemFolder() const {
        std::string system32 = Join(Prefix(), "drive_c/windows/system32");
        return IsFolder(system32) ? system32 : Installation("x86_64-windows");
    }

    std::string WindowsFolder() const {
        std::string windows = Join(Prefix(), "drive_c/windows");
        if (IsFolder(windows))
            return windows;
        const std::string system = SystemFolder();
        return system.empty() ? std::string() : ParentOf(system);
    }

    std::string SystemX86Folder() const {
        std::string syswow64 = Join(Prefix(), "drive_c/windows/syswow64");
        return IsFolder(syswow64) ? syswow64 : Installation("i386-windows");
    }

    // An XDG base folder: the variable when it holds an absolute path, else its default.
    std::string XdgBase(const char* variable, std::string_view underHome) const {
        std::string value = Variable(variable);
        if (!value.empty() && value.front() == '/')
            return value;
        return Join(Home(), underHome);
    }

    std::string UserDir(std::string_view key, std::string_view underHome) const {
        const std::string home = Home();
        const std::string file = Join(XdgBase("XDG_CONFIG_HOME", ".config"), "user-dirs.dirs");
        if (std::optional<std::string> configured = UserDirFromFile(ReadSmallFile(file), key, home))
            return std::move(*configured);
        return Join(home, underHome);
    }

    std::string Fonts() const {
        std::string fonts = Join(XdgBase("XDG_DATA_HOME", ".local/share"), "fonts");
        return IsFolder(fonts) ? fonts : Join(Home(), ".fonts");
    }

    std::string Resolve(const SpecialFolderEntry& entry) const {
        switch (entry.From) {
        case Source::Virtual:
            return {};
        case Source::UserDir:
            return UserDir(entry.Name, entry.Under);
        case Source::XdgBase:
            return XdgBase(entry.Name, entry.Under);
        case Source::Home:
            return Home();
        case Source::Fonts:
            return Fonts();
        case Source::Windows:
            return WindowsFolder();
        case Source::System:
            return SystemFolder();
        case Source::SystemX86:
            return SystemX86Folder();
        case Source::PrefixDriveC:
            return Join(Join(Prefix(), "drive_c"), entry.Under);
        }
        return {};
    }

    PosixFolderRoots Roots;
};

std::string HomeOfThisUser() {
    const char* home = getenv("HOME");
    if (home != nullptr && *home != '\0')
        return home;
    // No $HOME (a service, a stripped environment): the password database knows.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? std::size_t(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir != nullptr)
        return found->pw_dir;
    return {};
}

} // namespace

PosixFolderRoots SystemPosixFolderRoots() {
    PosixFolderRoots roots;
    roots.Environment = [](const char* name) -> std::optional<std::string> {
        const char* value = getenv(name);
        if (value == nullptr)
            return std::nullopt;
        return std::string(value);
    };
    roots.Home = HomeOfThisUser;
    // Distribution packages, local builds, packages under /opt.
    roots.WineLibraryFolders = {
        "/usr/lib/x86_64-linux-gnu/wine",
        "/usr/lib64/wine",
        "/usr/lib/wine",
        "/usr/local/lib64/wine",
        "/usr/local/lib/wine",
        "/opt/wine-stable/lib64/wine",
        "/opt/wine-stable/lib/wine",
        "/opt/wine-devel/lib64/wine",
        "/opt/wine-devel/lib/wine",
        "/opt/wine-staging/lib64/wine",
        "/opt/wine-staging/lib/wine",
    };
    return roots;
}

std::shared_ptr<const FolderPlatform> MakePosixFolderPlatform(PosixFolderRoots roots) {
    return std::make_shared<PosixFolderPlatform>(std::move(roots));
}

std::shared_ptr<const FolderPlatform> MakeSystemFolderPlatform() {
    return MakePosixFolderPlatform(SystemPosixFolderRoots());
}

} // namespace orvane
