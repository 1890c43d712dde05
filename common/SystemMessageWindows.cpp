#include "common/SystemMessage.h"

#include <windows.h>

namespace orvane {

Text SystemMessage(std::uint32_t code) {
    wchar_t* buffer = nullptr;
    // Line breaks inside the text become blanks.
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                           FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    Text message;
    if (length != 0 && buffer)
        message.assign(reinterpret_cast<const char16_t*>(buffer), length);
    LocalFree(buffer);
    while (!message.empty() && (message.back() == u'\r' || message.back() == u'\n' ||
                                message.back() == u' ' || message.back() == u'.'))
        message.pop_back();
    if (message.empty()) {
        message = u"system error ";
        for (const char digit : std::to_string(code))
            message += char16_t(digit);
    }
    return message;
}

} // namespace orvane
