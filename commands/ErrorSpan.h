// A span of statements in which a statement that raises is skipped and the command goes on,
// the last error raised being remembered.
#pragma once

#include "common/RaisedError.h"
#include "common/Text.h"

#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace orvane {

class ErrorSpan {
public:
    // Source is given to errors that do not carry one of their own (standard exceptions).
    explicit ErrorSpan(Text Source) : FallbackSource(std::move(Source)) {}

    template <class Statement> void Run(Statement&& statement) noexcept {
        try {
            std::forward<Statement>(statement)();
        } catch (...) {
            Remember(std::current_exception());
        }
    }

    const std::optional<RaisedError>& LastError() const { return Last; }

private:
    void Remember(std::exception_ptr error) noexcept;

    Text FallbackSource;
    std::optional<RaisedError> Last;
};

// Runs a window event's handler: an error that escapes it, a standard exception given Source, is
// handed to Show (a message box) instead of reaching the toolkit, which cannot carry an exception
// out of an event. Showing the error can fail too; that failure has nowhere left to go.
void RunShowingErrors(const Text& Source, const std::function<void()>& Handler,
                      const std::function<void(const RaisedError&)>& Show) noexcept;

} // namespace orvane
