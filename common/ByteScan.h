// The scanning kernels behind the export readers, the widening of names, the report text and
// the list's search: loops over bytes (or UTF-16 units) that run 16 at a step with SSE2 where
// the compiler targets it. Each has a plain version in namespace scalar that gives the same
// answer for every input; the tests hold the two to that over random input, and a build without
// SSE2 uses the plain ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orvane {

// How many bytes are 0.
std::size_t CountZeroBytes(const std::uint8_t* bytes, std::size_t count);

// Writes the offsets of the first `most` NUL bytes of bytes, in order, to positions and returns
// how many it wrote. Offsets are 32-bit: count must be below 4 GiB.
std::size_t FindZeroBytes(const std::uint8_t* bytes, std::size_t count, std::uint32_t* positions,
                          std::size_t most);

// The name at the start of rest: its length up to the first NUL (all of rest when there is
// none), and whether every byte of it is ASCII.
struct NameExtent {
    std::size_t Length;
    bool Ascii;

    bool operator==(const NameExtent&) const = default;
};
NameExtent FindNameExtent(std::string_view rest);

// Widens length ASCII bytes at from into the UTF-16 units at to.
void WidenAscii(const char* from, std::size_t length, char16_t* to);

// Whether every byte is ASCII that no escaping (common/Escaping.h) changes: no control
// character (such as a tab, line feed or carriage return), no DEL, no backslash and no double
// quote. Such bytes read the same in every ANSI code page, escaped or not, and in UTF-8.
bool IsPlainAscii(std::string_view bytes);

// Writes bytes at to when they are plain ASCII (IsPlainAscii) without an '@', which marks the
// stdcall and fastcall decorations, and says whether it did: one pass checks and copies. When
// it did not, to holds anything.
bool PutPlainAsciiWithoutAt(std::string_view bytes, char* to);

// For a search that ignores the case of ASCII letters: the first place p in from..lastStart at
// which units[p] and units[p + span - 1] equal first and last with the case bit (0x20) set on
// both sides, or lastStart + 1 when there is none. That keeps every place where a needle that
// starts with first and ends with last (both folded to lower case, span units long) can match,
// and lets a few non-letters through, which the caller's full comparison turns away. The units
// up to lastStart + span - 1 must be readable.
std::size_t FindFoldedEnds(const char16_t* units, std::size_t from, std::size_t lastStart,
                           std::size_t span, char16_t first, char16_t last);

// The same, one byte or unit at a time.
namespace scalar {
std::size_t CountZeroBytes(const std::uint8_t* bytes, std::size_t count);
std::size_t FindZeroBytes(const std::uint8_t* bytes, std::size_t count, std::uint32_t* positions,
                          std::size_t most);
NameExtent FindNameExtent(std::string_view rest);
void WidenAscii(const char* from, std::size_t length, char16_t* to);
bool IsPlainAscii(std::string_view bytes);
bool PutPlainAsciiWithoutAt(std::string_view bytes, char* to);
std::size_t FindFoldedEnds(const char16_t* units, std::size_t from, std::size_t lastStart,
                           std::size_t span, char16_t first, char16_t last);
} // namespace scalar

} // namespace orvane
