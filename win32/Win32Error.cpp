#include "win32/Win32Error.h"

#include "commands/DecimalText.h"
#include "common/RaisedError.h"
#include "win32/WideText.h"

#include <windows.h>

namespace orvane::win32 {
namespace {

// The number given when the failing function set no error of its own; the commands number
// internal errors so too.
constexpr std::int32_t UnknownFailure = 51;

Text SystemDescription(DWORD code) {
    if (code == 0)
        return u"the system gave no reason.";
    wchar_t buffer[512];
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
                                      FORMAT_MESSAGE_MAX_WIDTH_MASK,
                                  nullptr, code, 0, buffer, ARRAYSIZE(buffer), nullptr);
    // The system's texts end in a blank or a line break.
    while (length > 0 && (buffer[length - 1] == L' ' || buffer[length - 1] == L'\r' ||
                          buffer[length - 1] == L'\n'))
        --length;
    if (length == 0)
        return u"system error " + DecimalText(code) + u".";
    return FromWide(buffer, length);
}

} // namespace

void RaiseLastError(std::u16string_view Source, std::u16string_view What) {
    const DWORD code = GetLastError();
    Text description(What);
    description += u": ";
    description += SystemDescription(code);
    throw RaisedError(code == 0 ? UnknownFailure : static_cast<std::int32_t>(code), Text(Source),
                      description);
}

} // namespace orvane::win32
