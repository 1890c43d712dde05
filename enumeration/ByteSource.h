// The bytes of an image, read at positions: a file (ImageFile) or memory (MemoryByteSource).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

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

} // namespace orvane
