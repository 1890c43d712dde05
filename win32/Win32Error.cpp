#include "win32/Win32Error.h"

#include "common/RaisedError.h"
#include "common/SystemMessage.h"

#include <windows.h>

namespace orvane::win32 {
namespace {

// The number given when the failing function set no error of its own; the commands number
// internal errors so too.
constexpr std::int32_t UnknownFailure = 51;

Text SystemDescription(DWORD code) {
    if (code == 0)
        return u"the system gave no reason.";
    return SystemMessage(code) + u".";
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
