// The list's entries in one UTF-16 buffer with one 32-bit word per entry: appending allocates
// nothing per entry, and a search runs over many entries in one pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orvane {

// Raises RaisedError 381 unless Index names one of Count entries.
void CheckEntryIndex(std::int32_t Index, std::int32_t Count);

class EntryStore {
public:
    EntryStore() = default;
    ~EntryStore();
    EntryStore(const EntryStore&) = delete;
    EntryStore& operator=(const EntryStore&) = delete;

    // Removes every entry; the buffers keep their capacity for the next listing.
    void Clear() noexcept;
    // Appends the entry Entry followed by Suffix. Throws RaisedError 7 when the list cannot
    // hold it.
    void Append(std::u16string_view Entry, std::u16string_view Suffix = {});

    std::int32_t Count() const { return static_cast<std::int32_t>(EntryCount); }
    std::u16string_view At(std::int32_t Index) const {
        return {Chars + Start(Index), End(Index) - Start(Index)};
    }

    // Offsets into Data() of an entry's first character and one past its last.
    std::size_t Start(std::int32_t Index) const { return Index == 0 ? 0 : End(Index - 1); }
    std::size_t End(std::int32_t Index) const { return Words[Index] & EndMask; }
    bool IsAscii(std::int32_t Index) const { return (Words[Index] & NonAsciiFlag) == 0; }
    const char16_t* Data() const { return Chars; }

private:
    // Each word holds the entry's end offset and, in its top bit, whether the entry holds a
    // character outside ASCII (the search takes a fast path for ASCII entries).
    static constexpr std::uint32_t NonAsciiFlag = 0x8000'0000u;
    static constexpr std::uint32_t EndMask = 0x7FFF'FFFFu;

    char16_t* Chars = nullptr;
    std::size_t CharCount = 0;
    std::size_t CharCapacity = 0;
    std::uint32_t* Words = nullptr;
    std::size_t EntryCount = 0;
    std::size_t WordCapacity = 0;
};

} // namespace orvane
