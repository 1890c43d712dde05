// Case folding for Find in the windows and for orvane-exports --find, the same on every platform:
// the simple case folding of the Unicode character database, so all answer alike without asking
// a toolkit.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

// The simple case folding of one code point; the code point itself when it has none.
char32_t FoldCase(char32_t c);

// Text folded code point by code point; a surrogate without its partner stays as it is.
std::u32string FoldText(std::u16string_view text);

// Whether Needle occurs in Entry, compared without regard to case. The empty needle occurs in
// every entry.
bool ContainsNoCase(std::u16string_view Entry, std::u16string_view Needle);
// The same with a needle that FoldText has folded already.
bool ContainsFolded(std::u16string_view Entry, std::u32string_view FoldedNeedle);

} // namespace orvane
