// Case folding for Find in the windows and for orvane-exports --find, the same on every platform:
// the simple case folding of the Unicode character database, so all answer alike without asking
// a toolkit.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

// The simple case folding of one code point; the code point itself when it has none.
char32_t FoldCase(char32_t c);

// FoldCase of an ASCII character, in any character type: A to Z become a to z.
template <typename Char> constexpr Char FoldAscii(Char c) {
    return c >= 'A' && c <= 'Z' ? Char(c - 'A' + 'a') : c;
}

// Text folded code point by code point; a surrogate without its partner stays as it is.
std::u32string FoldText(std::u16string_view text);

// Whether Needle occurs in Entry, compared without regard to case. The empty needle occurs in
// every entry.
bool ContainsNoCase(std::u16string_view Entry, std::u16string_view Needle);
// The same with a needle that FoldText has folded already.
bool ContainsFolded(std::u16string_view Entry, std::u32string_view FoldedNeedle);

// ASCII text folds to ASCII, so it can hold a folded needle only when every character of the
// needle is ASCII too (the Kelvin sign folds onto k); it then holds it exactly when it holds
// the folded needle, character for character, folding only A to Z.
bool FoldsToAscii(std::u32string_view FoldedNeedle);
// Whether the ASCII text holds FoldedAscii, a needle that FoldText has folded and FoldsToAscii
// passes, in bytes, compared without regard to case.
bool ContainsFoldedAscii(std::string_view Text, std::string_view FoldedAscii);

} // namespace orvane
