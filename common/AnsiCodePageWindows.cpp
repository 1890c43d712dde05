#include "common/AnsiCodePage.h"

#include <climits>
#include <windows.h>

namespace orvane {

std::string ToAnsi(std::u16string_view text) {
    if (text.empty() || text.size() > std::size_t(INT_MAX))
        return {};
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int length =
        WideCharToMultiByte(CP_ACP, 0, wide, int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(length > 0 ? length : 0), '\0');
    if (length > 0)
        WideCharToMultiByte(CP_ACP, 0, wide, int(text.size()), out.data(), length, nullptr,
                            nullptr);
    return out;
}

void AssignFromAnsi(std::string_view bytes, Text& out) {
    out.clear();
    if (bytes.empty() || bytes.size() > std::size_t(INT_MAX))
        return;
    // One byte never gives more than one UTF-16 unit in a single-byte or double-byte code page.
    out.resize(bytes.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()),
                                           reinterpret_cast<wchar_t*>(out.data()), int(out.size()));
    out.resize(std::size_t(length > 0 ? length : 0));
}

Text FromAnsi(std::string_view bytes) {
    Text out;
    AssignFromAnsi(bytes, out);
    return out;
}

} // namespace orvane
