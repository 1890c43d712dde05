// The real window with a DLL listed that the test wrote, and the clipboard as other programs
// read it.
#pragma once

#include "common/Text.h"
#include "tests/fixtures/PeWriter.h"
#include "tests/fixtures/ScratchDir.h"
#include "tests/support/TestText.h"
#include "tests/win32/ModalDriver.h"
#include "tests/win32/OpenWindow.h"
#include "win32/ControlIds.h"

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orvane::testing {

// Writes an image whose exports bear Names, in this order, at Path.
inline void WriteImage(const std::filesystem::path& Path, const std::vector<std::string>& Names) {
    const PeImage image = WritePe(NamedExports(Names, true));
    std::ofstream out(Path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.Bytes.data()),
              static_cast<std::streamsize>(image.Bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << Path.string();
}

// The clipboard's text, or "<no text>".
inline std::wstring ClipboardText() {
    std::wstring text = L"<no text>";
    if (!OpenClipboard(nullptr))
        return L"<clipboard not opened>";
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// Puts Text on the clipboard, as another program would.
inline void PutOnClipboard(const std::wstring& Text) {
    const std::size_t bytes = (Text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    ASSERT_NE(block, nullptr);
    std::memcpy(GlobalLock(block), Text.c_str(), bytes);
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

// Holds keys down for this thread, as GetKeyState reads them, until it goes.
class HeldKeys {
public:
    explicit HeldKeys(const std::vector<int>& Keys) {
        GetKeyboardState(Saved);
        BYTE held[256];
        std::memcpy(held, Saved, sizeof held);
        for (const int key : Keys)
            held[key] |= 0x80;
        SetKeyboardState(held);
    }
    ~HeldKeys() { SetKeyboardState(Saved); }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    BYTE Saved[256] = {};
};

// A message box as it showed: its title and its message.
struct ShownBox {
    std::wstring Title;
    std::wstring Message;
    bool operator==(const ShownBox&) const = default;
};

inline void PrintTo(const ShownBox& box, std::ostream* out) {
    *out << ::testing::PrintToString(box.Title) << ": " << ::testing::PrintToString(box.Message);
}

// A step that notes the box and closes it with OK.
inline ModalDriver::Step NoteBox(std::vector<ShownBox>& Into) {
    return [&Into](HWND box) {
        Into.push_back(ShownBox{TextOf(box), StaticTexts(box)});
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    };
}

class ListedWindow : public OpenWindow {
protected:
    void SetUp() override {
        OpenWindow::SetUp();
        PutOnClipboard(L"before");
    }

    HWND List() const { return Control(win32::ListControlId); }

    // Writes an image exporting Names at File in the scratch folder and lists it, as a path
    // typed into the Open prompt is.
    std::filesystem::path ListImage(const std::vector<std::string>& Names,
                                    const std::filesystem::path& File = "exports.dll") {
        const std::filesystem::path path = Scratch / File;
        WriteImage(path, Names);
        Window.OpenPath(PathText(path));
        return path;
    }

    // An entry's rectangle in screen coordinates.
    RECT EntryOnScreen(int Index) const {
        RECT entry{};
        SendMessageW(List(), LB_GETITEMRECT, static_cast<WPARAM>(Index),
                     reinterpret_cast<LPARAM>(&entry));
        MapWindowPoints(List(), nullptr, reinterpret_cast<POINT*>(&entry), 2);
        return entry;
    }

    ScratchDir Scratch;
};

} // namespace orvane::testing
