#include "commands/ErrorSpan.h"

#include "common/Utf8.h"

#include <new>

namespace orvane {

void ErrorSpan::Remember(std::exception_ptr error) noexcept {
    try {
        try {
            std::rethrow_exception(error);
        } catch (const RaisedError& raised) {
            Last = raised;
        } catch (const std::bad_alloc&) {
            Last.emplace(7, FallbackSource, u"Out of memory: the command could not finish.");
        } catch (const std::exception& other) {
            Last.emplace(51, FallbackSource, u"Internal error: " + FromUtf8(other.what()));
        } catch (...) {
            Last.emplace(51, FallbackSource, u"Internal error of an unknown kind.");
        }
    } catch (...) {
        // Recording the error ran out of memory itself: keep a record whose empty texts need no
        // allocation, so the failure is still reported.
        Last.emplace(7, Text(), Text());
    }
}

void RunShowingErrors(const Text& Source, const std::function<void()>& Handler,
                      const std::function<void(const RaisedError&)>& Show) noexcept {
    ErrorSpan span(Source);
    span.Run(Handler);
    if (const std::optional<RaisedError>& error = span.LastError()) {
        ErrorSpan showing(Source);
        showing.Run([&] { Show(*error); });
    }
}

} // namespace orvane
