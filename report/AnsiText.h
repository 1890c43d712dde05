// Names, forwarders and DLL names as an image holds them, bytes in the ANSI code page (see
// common/AnsiCodePage.h), added in UTF-8 to the texts that the reports are made of, for output
// and for the clipboard. Nearly every exported name is ASCII without a
// character to escape, and such a name is copied as it is, checked 16 bytes at a step.
#pragma once

#include "common/ByteScan.h"
#include "common/Escaping.h"

#include <string>
#include <string_view>

namespace orvane {

// Whether every byte is ASCII: then the bytes read the same in every ANSI code page and in
// UTF-8.
inline bool IsAscii(std::string_view bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// IsPlainAscii and PutPlainAsciiWithoutAt (common/ByteScan.h) tell the names that are copied
// as they are. A name that PutPlainAsciiWithoutAt writes, and that starts with none of the marks
// of C++ names (demangle/Demangle.h), demangles to nothing.

// Adds the bytes to out in UTF-8, escaped as common/Escaping.h says.
void AppendEscapedAnsiAsUtf8(std::string_view bytes, std::string& out,
                             QuoteRule quotes = QuoteRule::Keep);

} // namespace orvane
