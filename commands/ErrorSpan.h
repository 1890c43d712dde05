// A span of statements in which a statement that raises is skipped and the command goes on,
// the last error raised being remembered.
#pragma once

#include "common/RaisedError.h"
#include "common/Text.h"

#include <exception>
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

} // namespace orvane
