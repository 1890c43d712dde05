// Files dropped on a window as the shell drops them (WM_DROPFILES), for the windows' tests.
#pragma once

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace orvane::testing {

// A drop as the shell makes one: a DROPFILES block in global memory, followed by the paths in
// wide characters, each ended by a NUL, and one more NUL. The receiver frees it.
inline HDROP MakeDrop(const std::vector<std::filesystem::path>& Paths) {
    std::wstring names;
    for (const std::filesystem::path& path : Paths) {
        names += path.wstring();
        names += L'\0';
    }
    names += L'\0';
    const std::size_t bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(block));
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = POINT{20, 100};
    drop->fNC = FALSE;
    drop->fWide = TRUE;
    std::memcpy(drop + 1, names.data(), names.size() * sizeof(wchar_t));
    GlobalUnlock(block);
    return static_cast<HDROP>(block);
}

inline void Drop(HWND Window, const std::vector<std::filesystem::path>& Paths) {
    SendMessageW(Window, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(Paths)), 0);
}

} // namespace orvane::testing
