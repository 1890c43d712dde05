// Names, forwarders and DLL names as an image holds them, bytes in the ANSI code page (see
// common/AnsiCodePage.h), added in UTF-8 to the texts that the reports are made of, for output
// and for the clipboard. Nearly every exported name is ASCII without a
// character to escape, and such a name is copied as it is, checked 16 bytes at a step.
#pragma once

#include "common/Escaping.h"

#include <string>
#include <string_view>

namespace orvane {

// Whether every byte is ASCII and none is a control character (such as a tab, line feed or
// carriage return), DEL, a backslash or a double quote: then the bytes read the same in every
// ANSI code page, escaped or not, and in UTF-8.
bool IsPlainAscii(std::string_view bytes);

// Whether every byte is ASCII: then the bytes read the same in every ANSI code page and in
// UTF-8.
inline bool IsAscii(std::string_view bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// Writes bytes at to when they are plain ASCII (IsPlainAscii) without an '@', which marks the
// stdcall and fastcall decorations, and says whether it did: one pass checks and copies. When
// it did not, to holds anything. A name that it writes, and that starts with none of the marks
// of C++ names (demangle/Demangle.h), demangles to nothing.
bool PutPlainAsciiWithoutAt(std::string_view bytes, char* to);

// Adds the bytes to out in UTF-8, escaped as common/Escaping.h says.
void AppendEscapedAnsiAsUtf8(std::string_view bytes, std::string& out,
                             QuoteRule quotes = QuoteRule::Keep);

} // namespace orvane
