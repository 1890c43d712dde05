#include "win32/ErrorBox.h"

#include "commands/AppTitle.h"
#include "commands/ErrorSpan.h"
#include "win32/WideText.h"

namespace orvane::win32 {

void ShowErrorBox(HWND Owner, std::exception_ptr Error) noexcept {
    try {
        // The span turns whatever was thrown into a RaisedError, as the commands report theirs.
        ErrorSpan span(ApplicationTitle());
        span.Run([&] { std::rethrow_exception(Error); });
        if (const std::optional<RaisedError>& error = span.LastError())
            MessageBoxW(Owner, WideText(error->Description), WideText(error->Source),
                        MB_OK | MB_ICONWARNING);
    } catch (...) {
    }
}

} // namespace orvane::win32
