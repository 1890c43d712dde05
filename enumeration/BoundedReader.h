// Reads of a ByteSource that are checked against its size first, in 64-bit arithmetic, and
// little-endian fields out of bytes already read.
#pragma once

#include "enumeration/ByteSource.h"
#include "enumeration/ExportErrors.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace orvane {

enum class ReadStatus {
    Ok,
    OutsideSource, // the range does not lie wholly within the source's size
    Failed,        // the range lies within, but the source could not deliver it
};

class BoundedReader {
public:
    explicit BoundedReader(ByteSource& source) : Source(source), SourceSize(source.Size()) {}

    std::uint64_t Size() const { return SourceSize; }

    // Whether [offset, offset + count) lies within the source; no sum can wrap.
    bool Fits(std::uint64_t offset, std::uint64_t count) const {
        return offset <= SourceSize && count <= SourceSize - offset;
    }

    ReadStatus Read(std::uint64_t offset, std::span<std::uint8_t> out);

    ByteSource& Underlying() { return Source; }

private:
    ByteSource& Source;
    std::uint64_t SourceSize;
};

// Fields at offset within bytes; a field that does not lie wholly within reads as 0. Callers
// read only fields inside what they checked, so that is a guard, not a value they rely on.
// Inline: the name walk loads one field per name.
inline std::uint16_t LoadLe16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < 2)
        return 0;
    return std::uint16_t(bytes[offset] | (bytes[offset + 1] << 8));
}

// Fields at a place already checked to hold them, for the loops over whole tables.
inline std::uint16_t Le16At(const std::uint8_t* field) {
    return std::uint16_t(field[0] | (field[1] << 8));
}

inline std::uint32_t Le32At(const std::uint8_t* field) {
    return std::uint32_t(field[0]) | (std::uint32_t(field[1]) << 8) |
           (std::uint32_t(field[2]) << 16) | (std::uint32_t(field[3]) << 24);
}

inline std::uint32_t LoadLe32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < 4)
        return 0;
    return std::uint32_t(bytes[offset]) | (std::uint32_t(bytes[offset + 1]) << 8) |
           (std::uint32_t(bytes[offset + 2]) << 16) | (std::uint32_t(bytes[offset + 3]) << 24);
}

// Why a read of an image's export data stopped early: the readers' own result type, turned
// into the caller's error at the API's edge.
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
