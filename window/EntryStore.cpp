#include "window/EntryStore.h"

#include "common/RaisedError.h"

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

} // namespace

EntryStore::~EntryStore() {
    std::free(Chars);
    std::free(Words);
}

void EntryStore::Clear() noexcept {
    CharCount = 0;
    EntryCount = 0;
}

void EntryStore::Append(std::u16string_view Entry) {
    // Offsets must fit the word's 31 bits, and the count an int32.
    Reserve(Chars, CharCapacity, CharCount + Entry.size(), EndMask);
    Reserve(Words, WordCapacity, EntryCount + 1, EndMask);

    char16_t* out = Chars + CharCount;
    char16_t seen = 0;
    for (std::size_t i = 0; i < Entry.size(); ++i) {
        out[i] = Entry[i];
        seen |= Entry[i];
    }
    CharCount += Entry.size();
    Words[EntryCount++] =
        static_cast<std::uint32_t>(CharCount) | (seen >= 0x80 ? NonAsciiFlag : 0u);
}

} // namespace orvane
