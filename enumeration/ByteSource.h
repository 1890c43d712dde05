// The bytes of an image, read at positions: a file (ImageFile) or memory (MemoryByteSource); the
// storage the readers hold them in, and the reader that checks every read against the size.
#pragma once

#include "enumeration/ExportErrors.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace orvane {

class ByteSource {
public:
    virtual ~ByteSource() = default;

    // The size in bytes as it was when the source was opened.
    virtual std::uint64_t Size() const = 0;

    // Reads exactly count bytes at offset into out. False when not all count bytes could be
    // read (the source ended early or the read failed); ReadFailure() then says why.
    virtual bool ReadAt(std::uint64_t offset, void* out, std::size_t count) = 0;

    // Why the last ReadAt failed, as a phrase that completes "The file could not be read: ".
    virtual std::string ReadFailure() const { return "a read failed"; }
};

// Bytes already in memory; the span must outlive the source.
class MemoryByteSource final : public ByteSource {
public:
    explicit MemoryByteSource(std::span<const std::uint8_t> bytes) : Bytes(bytes) {}

    std::uint64_t Size() const override { return Bytes.size(); }
    bool ReadAt(std::uint64_t offset, void* out, std::size_t count) override;

private:
    std::span<const std::uint8_t> Bytes;
};

// Uninitialised byte storage for the reader's large buffers.
struct FreeByteBuffer {
    void operator()(std::uint8_t* bytes) const noexcept;
};
using ByteBuffer = std::unique_ptr<std::uint8_t[], FreeByteBuffer>;

// Buffers of at least this size get huge pages.
inline constexpr std::size_t HugePageBytes = std::size_t(2) << 20;

// bytes rounded up to whole 64-byte cache lines: each part of a buffer that several share
// starts on a line of its own.
constexpr std::uint64_t CacheLineAligned(std::uint64_t bytes) {
    return (bytes + 63) / 64 * 64;
}

// At least count bytes, or null when the memory is not there. Buffers of hugeFrom bytes or more
// are rounded up to whole huge pages, aligned to 2 MiB and, on Linux, asked to be backed by
// huge pages: every freshly touched page costs a fault, and one huge page saves 511 of them.
// A buffer that will be touched nearly all over gains from them below one huge page too.
ByteBuffer AllocateByteBuffer(std::size_t count, std::size_t hugeFrom = HugePageBytes);

// Reads of a ByteSource that are checked against its size first, in 64-bit arithmetic, and
// little-endian fields out of bytes already read.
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

// A piece of the file held in memory, and the reads that fill it.
// Bytes [Start, Start + Length) of the file.
struct FileWindow {
    ByteBuffer Bytes;             // the window's own storage, if it has any
    std::uint8_t* Data = nullptr; // where its bytes are: in Bytes, or in storage lent to it
    std::uint64_t Start = 0;
    std::size_t Length = 0;
    std::size_t Capacity = 0;

    bool Holds(std::uint64_t offset) const { return offset >= Start && offset - Start < Length; }
    const std::uint8_t* At(std::uint64_t offset) const { return Data + (offset - Start); }

    // Uses capacity bytes at data, owned by someone else, for what Load reads.
    void Lend(std::uint8_t* data, std::size_t capacity) {
        Data = data;
        Capacity = capacity;
        Length = 0;
    }

    // The bytes from offset up to its first NUL, when the window holds both.
    std::optional<std::string_view> TextAt(std::uint64_t offset) const {
        if (!Holds(offset))
            return std::nullopt;
        const std::uint8_t* first = At(offset);
        // Holds(offset): what lies after it fits in the window, and so in a size_t.
        const auto rest = static_cast<std::size_t>(Length - (offset - Start));
        const auto* nul = static_cast<const std::uint8_t*>(std::memchr(first, 0, rest));
        if (nul == nullptr)
            return std::nullopt;
        return std::string_view(reinterpret_cast<const char*>(first), std::size_t(nul - first));
    }

    bool EndsWithFile(std::uint64_t fileSize) const { return Start + Length == fileSize; }
};

// Gives window storage of its own for capacity bytes, at least the Length it holds, and moves
// those bytes there. The callers choose the capacity: each grows by its own rule.
MaybeStop Regrow(FileWindow& window, std::size_t capacity);

// Reads [offset, offset + count) into window, reusing its storage when it is big enough.
MaybeStop Load(BoundedReader& reader, FileWindow& window, std::uint64_t offset, std::size_t count);

// Makes window hold count bytes from its Start: keeps the bytes it holds and reads the rest.
MaybeStop Extend(BoundedReader& reader, FileWindow& window, std::size_t count);

} // namespace orvane
