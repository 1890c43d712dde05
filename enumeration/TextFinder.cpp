#include "enumeration/TextFinder.h"

#include <algorithm>

namespace orvane {
namespace {

// The first read of a text; names and forwarders are short.
constexpr std::uint64_t FirstReadBytes = 4096;

} // namespace

MaybeStop TextFinder::Find(std::uint64_t offset, std::string_view& text, TextProblem& problem) {
    problem = TextProblem::None;
    if (offset >= Reader.Size()) {
        problem = TextProblem::OutsideFile;
        return std::nullopt;
    }
    if (auto found = Window.TextAt(offset)) {
        text = *found;
        return std::nullopt;
    }
    // Bytes already read are kept as the read grows, so one text costs at most its cap.
    const std::uint64_t limit = std::min(Cap, Reader.Size() - offset);
    Window.Start = offset;
    Window.Length = 0;
    std::uint64_t want = FirstReadBytes;
    for (;;) {
        const std::uint64_t count = std::min(want, limit);
        BytesRead += count - Window.Length;
        if (BytesRead > MaxScatteredReadBytes) {
            problem = TextProblem::TooScattered;
            return std::nullopt;
        }
        if (auto stop = Extend(Reader, Window, std::size_t(count)))
            return stop;
        if (auto found = Window.TextAt(offset)) {
            text = *found;
            return std::nullopt;
        }
        if (Window.EndsWithFile(Reader.Size())) {
            problem = TextProblem::WithoutNul;
            return std::nullopt;
        }
        if (count == limit) {
            problem = TextProblem::OverCap;
            return std::nullopt;
        }
        want = count * 2;
    }
}

} // namespace orvane
