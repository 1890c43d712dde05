#include "commands/EntryStore.h"

#include "commands/DecimalText.h"
#include "common/RaisedError.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace orvane {
namespace {

[[noreturn]] void RaiseListFull() {
    throw RaisedError(7, u"List box", u"Out of memory: the list cannot hold any more entries.");
}

// Grows a buffer of trivially copyable elements to hold at least Needed of them. realloc lets
// a large buffer grow in place (on Linux by remapping its pages) instead of being copied.
template <class T>
void Reserve(T*& buffer, std::size_t& capacity, std::size_t needed, std::size_t limit) {
    if (needed <= capacity)
        return;
    // On a 32-bit build the limit in elements may be more bytes than size_t counts.
    if (limit > SIZE_MAX / sizeof(T))
        limit = SIZE_MAX / sizeof(T);
    if (needed > limit)
        RaiseListFull();
    std::size_t grown = capacity < 1024 ? 1024 : capacity * 2;
    if (grown < needed)
        grown = needed;
    if (grown > limit)
        grown = limit;
    void* moved = std::realloc(buffer, grown * sizeof(T));
    if (moved == nullptr)
        RaiseListFull();
    buffer = static_cast<T*>(moved);
    capacity = grown;
}

// Four characters at a time: a name is a few dozen characters, and this runs for every one.
bool HoldsAsciiOnly(std::u16string_view text) {
    constexpr std::uint64_t HighBits = 0xFF80'FF80'FF80'FF80u;
    std::uint64_t seen = 0;
    std::size_t i = 0;
    for (; i + 4 <= text.size(); i += 4) {
        std::uint64_t four;
        std::memcpy(&four, text.data() + i, sizeof four);
        seen |= four;
    }
    for (; i < text.size(); ++i)
        seen |= text[i];
    return (seen & HighBits) == 0;
}

} // namespace

void CheckEntryIndex(std::int32_t Index, std::int32_t Count) {
    if (Index < 0 || Index >= Count)
        throw RaisedError(381, u"List box",
                          u"The entry index " + DecimalText(Index) + u" lies outside the list of " +
                              DecimalText(Count) + u" entries.");
}

EntryStore::~EntryStore() {
    std::free(Chars);
    std::free(Words);
}

void EntryStore::Clear() noexcept {
    CharCount = 0;
    EntryCount = 0;
}

void EntryStore::Append(std::u16string_view Entry, std::u16string_view Suffix) {
    // Offsets must fit the word's 31 bits, and the count an int32.
    Reserve(Chars, CharCapacity, CharCount + Entry.size() + Suffix.size(), EndMask);
    Reserve(Words, WordCapacity, EntryCount + 1, EndMask);

    for (const std::u16string_view part : {Entry, Suffix}) {
        if (!part.empty())
            std::memcpy(Chars + CharCount, part.data(), part.size() * sizeof(char16_t));
        CharCount += part.size();
    }
    const bool ascii = HoldsAsciiOnly(Entry) && HoldsAsciiOnly(Suffix);
    Words[EntryCount++] = static_cast<std::uint32_t>(CharCount) | (ascii ? 0u : NonAsciiFlag);
}

} // namespace orvane
