// Why a read of an image's export data stopped early: the reader's own result type, turned
// into the caller's error at the API's edge.
#pragma once

#include "enumeration/BoundedReader.h"
#include "enumeration/ExportErrors.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace orvane {

struct ReadStop {
    std::string Description; // one line in UTF-8 (ExportErrors.h)
    bool NotAnImage = false; // the file is no PE image at all
};

// What each step of a read gives: nothing when it went on, or why the read stops. No caller
// can drop one unseen: a stop that nobody looks at would let damage pass for a sound image.
class [[nodiscard]] MaybeStop : public std::optional<ReadStop> {
public:
    using std::optional<ReadStop>::optional;
    MaybeStop(std::optional<ReadStop> stop) : std::optional<ReadStop>(std::move(stop)) {}
};

inline ReadStop NotAnImage(std::string description) {
    return {std::move(description), true};
}

// A read of bytes that lie within the source failed.
inline ReadStop ReadFailure(BoundedReader& reader) {
    return {export_errors::ReadFailed(reader.Underlying().ReadFailure())};
}

// Reads out whole from offset: a structure of the image, such as a header, that the file must
// hold all of. describeOutside makes the stop for one that does not lie wholly in the file.
template <typename DescribeOutside>
MaybeStop ReadStructure(BoundedReader& reader, std::uint64_t offset, std::span<std::uint8_t> out,
                        DescribeOutside describeOutside) {
    switch (reader.Read(offset, out)) {
    case ReadStatus::Ok:
        return std::nullopt;
    case ReadStatus::OutsideSource:
        return describeOutside();
    case ReadStatus::Failed:
        break;
    }
    return ReadFailure(reader);
}

} // namespace orvane
