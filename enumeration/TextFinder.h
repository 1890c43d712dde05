// Finds NUL-terminated texts (names, forwarders) at offsets of the file that no larger read
// holds: reads from the text's offset, doubling the read until its NUL turns up, the file ends
// or the cap is reached. Time is bounded by a cap on the bytes read all told.
#pragma once

#include "enumeration/BoundedReader.h"
#include "enumeration/FileWindow.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace orvane {

// Bytes read for texts on their own, all told, by one finder: bounds the time a table of
// texts scattered over a huge file can take.
inline constexpr std::uint64_t MaxScatteredReadBytes = std::uint64_t(256) << 20;

// Why Find found no text.
enum class TextProblem {
    None,
    WithoutNul,   // the file ends first
    OverCap,      // no NUL within the cap
    TooScattered, // MaxScatteredReadBytes would be passed
};

// How a kind of text (names, forwarders, the DLL name) describes each way it can go missing;
// Args say which text it is.
template <typename... Args> struct TextErrors {
    std::string (*OutsideFile)(Args...);
    std::string (*WithoutNul)(Args...);
    std::string (*OverCap)(Args...);
    std::string (*TooScattered)(Args...);
};

class TextFinder {
public:
    // cap: the most bytes one text may take with its NUL.
    TextFinder(BoundedReader& reader, std::uint64_t cap) : Reader(reader), Cap(cap) {}

    // The text at offset, which lies within the file; valid until the next Find. A failed read
    // is a ReadStop; else problem says whether text was found.
    MaybeStop Find(std::uint64_t offset, std::string_view& text, TextProblem& problem);

    // The text at offset, which may lie anywhere: as Find, with each problem a stop that errors
    // describes.
    template <typename... Args>
    MaybeStop FindOrStop(std::uint64_t offset, std::string_view& text,
                         const TextErrors<Args...>& errors, std::type_identity_t<Args>... args) {
        if (offset >= Reader.Size())
            return ReadStop{errors.OutsideFile(args...)};
        TextProblem problem = TextProblem::None;
        if (auto stop = Find(offset, text, problem))
            return stop;
        switch (problem) {
        case TextProblem::None:
            break;
        case TextProblem::WithoutNul:
            return ReadStop{errors.WithoutNul(args...)};
        case TextProblem::OverCap:
            return ReadStop{errors.OverCap(args...)};
        case TextProblem::TooScattered:
            return ReadStop{errors.TooScattered(args...)};
        }
        return std::nullopt;
    }

private:
    BoundedReader& Reader;
    std::uint64_t Cap;
    FileWindow Window;
    std::uint64_t BytesRead = 0;
};

} // namespace orvane
