// The few platform calls that FilePathInfo is built on, shaped as the Windows API gives them, so
// that one set of algorithms serves Windows, POSIX and the tests' fakes alike.
#pragma once

#include <cstdint>
#include <memory>

namespace orvane {

class FolderPlatform {
public:
    // A shell item list: opaque, owned by whoever received it, released with FreeItemList.
    using ItemList = void*;

    static constexpr std::int32_t ResultOk = 0; // S_OK

    virtual ~FolderPlatform() = default;

    // GetWindowsDirectoryA, GetSystemDirectoryA: on success the length written into buffer
    // (without its NUL); when the buffer is too small, the size needed (NUL included); 0 on
    // failure.
    virtual std::uint32_t WindowsDirectory(char* buffer, std::uint32_t size) const = 0;
    virtual std::uint32_t SystemDirectory(char* buffer, std::uint32_t size) const = 0;
    // GetTempPathA: the same answers as above; note the order of the arguments.
    virtual std::uint32_t TempPath(std::uint32_t size, char* buffer) const = 0;

    // SHGetSpecialFolderLocation: ResultOk and an item list the caller must release, or any
    // other value (and no list) on failure.
    virtual std::int32_t SpecialFolderLocation(std::int32_t hWnd, std::int32_t folder,
                                               ItemList& list) const = 0;
    // SHGetPathFromIDListA: true when the list names a folder of the file system and its path
    // has been written into buffer, NUL-terminated; buffer holds MaxPath characters.
    virtual bool PathFromItemList(ItemList list, char* buffer) const = 0;
    // CoTaskMemFree.
    virtual void FreeItemList(ItemList list) const = 0;

    // IsTextUnicode: whether the bytes pass the tests that flags select; flags comes back with
    // the tests that passed.
    virtual bool TextIsUnicode(const void* bytes, std::int32_t size, std::int32_t& flags) const = 0;

    static constexpr std::uint32_t MaxPath = 260;
};

// IsTextUnicode's test selectors.
inline constexpr std::int32_t TextUnicodeAscii16 = 0x0001;
inline constexpr std::int32_t TextUnicodeStatistics = 0x0002;
inline constexpr std::int32_t TextUnicodeControls = 0x0004;
inline constexpr std::int32_t TextUnicodeSignature = 0x0008;
inline constexpr std::int32_t TextUnicodeUnicodeMask = 0x000F;

// The platform this build runs on: the Windows API on Windows, Wine and XDG folders on POSIX.
std::shared_ptr<const FolderPlatform> MakeSystemFolderPlatform();

} // namespace orvane
