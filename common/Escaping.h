// The one escaping that every output and window applies to text read from a file, so that a
// name can neither act on a terminal nor pass for another text: each character that could
// move the cursor, change the terminal's state or hide itself is written visibly.
//
//   tab, line feed, carriage return          \t \n \r
//   the other U+0000..U+001F and U+007F      \x and two upper-case hexadecimal digits
//   U+0080..U+009F, and the format characters U+061C, U+200B..U+200F, U+2028, U+2029,
//   U+202A..U+202E, U+2060..U+2064, U+2066..U+2069, U+FEFF
//                                            \u{ four upper-case hexadecimal digits }
//   the backslash                            \\ (doubled)
//   a double quote, with QuoteRule::AsHex    \x22 (so that no tab-separated reader takes it
//                                            for quoting)
//
// Every other character stays as it is, so a plain name reads as itself.
#pragma once

#include "common/Text.h"

#include <string>
#include <string_view>

namespace orvane {

enum class QuoteRule : bool { Keep, AsHex };

// Over decoded text, as the windows show it. An unpaired surrogate is written as \u{D800} and
// the like.
void AppendEscaped(std::u16string_view text, Text& out, QuoteRule quotes = QuoteRule::Keep);
Text Escaped(std::u16string_view text, QuoteRule quotes = QuoteRule::Keep);

// The text that Escaped made Escaped from, whichever QuoteRule it used: each complete escape
// of the table becomes its character again. A backslash that starts no complete escape (a
// selection that cuts one, or text that was never escaped) stays as it is.
Text Unescaped(std::u16string_view text);

// Over bytes, as the command line writes them, in UTF-8 on every platform: a valid UTF-8
// sequence is its character, escaped as above; a byte that is not part of one is written as \x
// and its two hexadecimal digits, so that it never passes for another character.
void AppendEscapedBytes(std::string_view bytes, std::string& out,
                        QuoteRule quotes = QuoteRule::Keep);
std::string EscapedBytes(std::string_view bytes, QuoteRule quotes = QuoteRule::Keep);

// Whether the character is written differently from itself.
bool NeedsEscape(char32_t c, QuoteRule quotes = QuoteRule::Keep);

} // namespace orvane
