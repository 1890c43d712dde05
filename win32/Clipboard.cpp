#include "win32/Clipboard.h"

#include "win32/Win32Error.h"

#include <climits>
#include <memory>

namespace orvane::win32 {

namespace {

// A block of global memory, freed when this goes unless released to the clipboard.
struct GlobalBlockDeleter {
    void operator()(HGLOBAL Block) const noexcept { GlobalFree(Block); }
};
using GlobalBlock = std::unique_ptr<void, GlobalBlockDeleter>;

// The clipboard, open for this window until this goes.
class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND Owner) {
        if (!OpenClipboard(Owner))
            RaiseLastError(u"Clipboard", u"The clipboard could not be opened");
    }
    ~OpenedClipboard() { CloseClipboard(); }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
};

} // namespace

void PutTextOnClipboard(HWND Owner, const std::string& Utf8Text) {
    // The clipboard takes the text as a block of global memory, UTF-16 and NUL-terminated, and
    // owns it once SetClipboardData succeeds; the text is converted straight into the block.
    // Each failure is raised with its own error before the clipboard is closed and the block
    // freed, which may set another.
    if (Utf8Text.size() > std::size_t(INT_MAX)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        RaiseLastError(u"Clipboard", u"The text could not be copied");
    }
    const int length = int(Utf8Text.size());
    const int units =
        length == 0 ? 0 : MultiByteToWideChar(CP_UTF8, 0, Utf8Text.data(), length, nullptr, 0);
    if (length != 0 && units == 0)
        RaiseLastError(u"Clipboard", u"The text could not be copied");
    GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE, (std::size_t(units) + 1) * sizeof(wchar_t)));
    if (!block)
        RaiseLastError(u"Clipboard", u"The text could not be copied");
    auto* chars = static_cast<wchar_t*>(GlobalLock(block.get()));
    if (chars == nullptr)
        RaiseLastError(u"Clipboard", u"The text could not be copied");
    if (units != 0)
        MultiByteToWideChar(CP_UTF8, 0, Utf8Text.data(), length, chars, units);
    chars[units] = L'\0';
    GlobalUnlock(block.get());
    const OpenedClipboard clipboard(Owner);
    if (!EmptyClipboard() || SetClipboardData(CF_UNICODETEXT, block.get()) == nullptr)
        RaiseLastError(u"Clipboard", u"The text could not be put on the clipboard");
    block.release();
}

} // namespace orvane::win32
