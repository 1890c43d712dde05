// The folder calls on Windows: the Windows API itself, nothing added.
#include "folders/FolderPlatform.h"

#include <windows.h>

#include <shlobj.h>

namespace orvane {
namespace {

class WindowsFolderPlatform final : public FolderPlatform {
public:
    std::uint32_t WindowsDirectory(char* buffer, std::uint32_t size) const override {
        return GetWindowsDirectoryA(buffer, size);
    }

    std::uint32_t SystemDirectory(char* buffer, std::uint32_t size) const override {
        return GetSystemDirectoryA(buffer, size);
    }

    std::uint32_t TempPath(std::uint32_t size, char* buffer) const override {
        return GetTempPathA(size, buffer);
    }

    std::int32_t SpecialFolderLocation(std::int32_t hWnd, std::int32_t folder,
                                       ItemList& list) const override {
        // Window handles are 32 bits wide even in 64-bit processes.
        const auto owner = reinterpret_cast<HWND>(static_cast<INT_PTR>(hWnd));
        LPITEMIDLIST items = nullptr;
        const HRESULT result = SHGetSpecialFolderLocation(owner, folder, &items);
        list = items;
        return result;
    }

    bool PathFromItemList(ItemList list, char* buffer) const override {
        return SHGetPathFromIDListA(static_cast<LPCITEMIDLIST>(list), buffer) != FALSE;
    }

    void FreeItemList(ItemList list) const override { CoTaskMemFree(list); }

    bool TextIsUnicode(const void* bytes, std::int32_t size, std::int32_t& flags) const override {
        INT tests = flags;
        const BOOL passed = ::IsTextUnicode(bytes, size, &tests);
        flags = tests;
        return passed != FALSE;
    }
};

} // namespace

std::shared_ptr<const FolderPlatform> MakeSystemFolderPlatform() {
    return std::make_shared<WindowsFolderPlatform>();
}

} // namespace orvane
