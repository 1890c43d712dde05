#include "win32/DroppedFiles.h"

#include "win32/WideText.h"

#include <vector>

namespace orvane::win32 {
namespace {

class DropFinished {
public:
    explicit DropFinished(HDROP Drop) : Drop(Drop) {}
    ~DropFinished() { DragFinish(Drop); }
    DropFinished(const DropFinished&) = delete;
    DropFinished& operator=(const DropFinished&) = delete;

private:
    HDROP Drop;
};

} // namespace

std::optional<Text> FirstDroppedFile(HDROP Drop) {
    const DropFinished finished(Drop);
    if (DragQueryFileW(Drop, 0xFFFFFFFF, nullptr, 0) == 0)
        return std::nullopt;
    // The length without its NUL; the path may be longer than MAX_PATH.
    const UINT length = DragQueryFileW(Drop, 0, nullptr, 0);
    if (length == 0)
        return std::nullopt;
    std::vector<wchar_t> path(static_cast<std::size_t>(length) + 1, L'\0');
    const UINT copied = DragQueryFileW(Drop, 0, path.data(), length + 1);
    return FromWide(path.data(), copied);
}

} // namespace orvane::win32
