// The system's UTF-16 text as the wide-character strings of the Win32 API. On Windows wchar_t is
// a UTF-16 code unit, so both share their bytes and nothing is converted.
#pragma once

#include "common/Text.h"

#include <cstddef>
#include <string_view>

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Win32 wide characters are UTF-16 units");

namespace orvane::win32 {

inline const wchar_t* WideText(const Text& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}
// A NUL-terminated text, such as a literal.
inline const wchar_t* WideText(const char16_t* text) {
    return reinterpret_cast<const wchar_t*>(text);
}

// Not NUL-terminated: for functions that take a length.
inline const wchar_t* WideChars(std::u16string_view text) {
    return reinterpret_cast<const wchar_t*>(text.data());
}

inline Text FromWide(const wchar_t* chars, std::size_t count) {
    return Text(reinterpret_cast<const char16_t*>(chars), count);
}

} // namespace orvane::win32
