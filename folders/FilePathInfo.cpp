#include "folders/FilePathInfo.h"

#include "common/AnsiCodePage.h"
#include "common/RaisedError.h"
#include "folders/FolderPlatform.h"
#include "folders/Utf16Evidence.h"

#include <climits>
#include <string>
#include <string_view>
#include <utility>

namespace orvane {
namespace {

constexpr std::int32_t ReadOnlyPropertyError = 383;

// First buffer sizes of the folder calls.
constexpr std::uint32_t FolderBufferSize = 255;
constexpr std::uint32_t TempBufferSize = 200;
// Longest path Windows knows; a larger reported size is taken as failure.
constexpr std::uint32_t LongestPath = 32768;

RaisedError ReadOnlyProperty(std::u16string_view property) {
    return RaisedError(ReadOnlyPropertyError, u"FilePathInfo",
                       u"The " + Text(property) + u" property is read-only and cannot be set.");
}

// Runs a platform call that fills a buffer. When the platform reports that the path needs a
// larger buffer, asks again with the size it reports instead of cutting the path; the path
// may grow between two calls, hence a few rounds. Gives the text written, empty on failure.
template <typename FillBuffer>
std::string AskForPath(std::uint32_t size, char fill, FillBuffer fillBuffer) {
    for (int round = 0; round < 3; ++round) {
        std::string buffer(size, fill);
        const std::uint32_t length = fillBuffer(buffer.data(), size);
        if (length < size) {
            buffer.resize(length);
            return buffer;
        }
        if (length > LongestPath)
            break;
        size = length > size ? length : size + 1;
    }
    return {};
}

bool EndsInSeparator(const Text& path) {
    return !path.empty() && (path.back() == u'\\' || path.back() == u'/');
}

Text WithTrailingSeparator(Text path) {
    if (!EndsInSeparator(path))
        path.push_back(u'\\');
    return path;
}

// The bytes taken in pairs as little-endian UTF-16 units; a byte-order mark is dropped.
Text RepackAsUtf16(std::string_view bytes) {
    Text text;
    text.reserve(bytes.size() / 2 + 1);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const auto low = static_cast<unsigned char>(bytes[i]);
        const auto high = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0u;
        text.push_back(static_cast<char16_t>(low | (high << 8)));
    }
    if (!text.empty() && text.front() == u'\uFEFF')
        text.erase(0, 1);
    return text;
}

// Releases a shell item list when the routine that received it returns, on every path.
class ItemListRelease {
public:
    ItemListRelease(const FolderPlatform& platform, const FolderPlatform::ItemList& list)
        : Platform(platform), List(list) {}
    ~ItemListRelease() {
        if (List != nullptr)
            Platform.FreeItemList(List);
    }
    ItemListRelease(const ItemListRelease&) = delete;
    ItemListRelease& operator=(const ItemListRelease&) = delete;

private:
    const FolderPlatform& Platform;
    const FolderPlatform::ItemList& List;
};

} // namespace

FilePathInfo::FilePathInfo() : FilePathInfo(MakeSystemFolderPlatform()) {}

FilePathInfo::FilePathInfo(std::shared_ptr<const FolderPlatform> platform)
    : Platform(std::move(platform)) {}

Text FilePathInfo::WinDir() const {
    const std::string path = AskForPath(FolderBufferSize, '\0', [this](char* buffer, auto size) {
        return Platform->WindowsDirectory(buffer, size);
    });
    return WithTrailingSeparator(FromAnsi(path));
}

void FilePathInfo::SetWinDir(const Text&) {
    throw ReadOnlyProperty(u"WinDir");
}

Text FilePathInfo::SystemDir() const {
    const std::string path = AskForPath(FolderBufferSize, '\0', [this](char* buffer, auto size) {
        return Platform->SystemDirectory(buffer, size);
    });
    return WithTrailingSeparator(FromAnsi(path));
}

void FilePathInfo::SetSystemDir(const Text&) {
    throw ReadOnlyProperty(u"SystemDir");
}

Text FilePathInfo::TempDir() const {
    return FromAnsi(AskForPath(TempBufferSize, ' ', [this](char* buffer, auto size) {
        return Platform->TempPath(size, buffer);
    }));
}

Text FilePathInfo::SpecialFolder(std::int32_t& Folder, std::int32_t& hWnd) const {
    FolderPlatform::ItemList list = nullptr;
    const std::int32_t result = Platform->SpecialFolderLocation(hWnd, Folder, list);
    // Also releases a list that a failing platform handed out after all.
    const ItemListRelease release(*Platform, list);
    if (result != FolderPlatform::ResultOk || list == nullptr)
        return {};

    std::string buffer(FolderPlatform::MaxPath, ' ');
    if (!Platform->PathFromItemList(list, buffer.data()))
        return {};
    Text text = FromAnsi(buffer);
    Text path = TrimAtNul(text);
    // An empty path names no folder; "\" would read as the root of the current drive.
    if (path.empty())
        return {};
    return WithTrailingSeparator(std::move(path));
}

Text FilePathInfo::TrimAtNul(Text& text) const {
    if (IsUnicodeText(text))
        text = RepackAsUtf16(ToAnsi(text));
    const std::size_t nul = text.find(u'\0');
    return nul == Text::npos ? text : text.substr(0, nul);
}

bool FilePathInfo::IsUnicodeText(Text& text) const {
    const std::string bytes = ToAnsi(text);
    // The platform's statistics alone take some ordinary paths for UTF-16, and repacking would
    // garble them: only clear evidence in the bytes counts, and the platform must agree.
    if (!StartsWithUtf16Signature(bytes) && !HasAscii16Pattern(bytes))
        return false;
    if (bytes.size() > std::size_t(INT32_MAX))
        return false;
    std::int32_t flags = TextUnicodeUnicodeMask;
    return Platform->TextIsUnicode(bytes.data(), static_cast<std::int32_t>(bytes.size()), flags);
}

} // namespace orvane
