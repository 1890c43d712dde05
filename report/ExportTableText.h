// The export table as tab-separated text, which spreadsheets and editors take as it is: what
// the windows' "Copy Table" copies and orvane-exports --table prints.
//
//   ordinal<TAB>hint<TAB>name<TAB>address<TAB>forwarder<TAB>demangled
//   1<TAB>0<TAB>Alpha<TAB>0x00001000<TAB><TAB>
//   7<TAB><TAB><TAB>0x00001010<TAB><TAB>                   an export without a name
//   9<TAB>1<TAB>Tick<TAB><TAB>kernel32.GetTickCount<TAB>
//   12<TAB>2<TAB>?Size@W@@QEBAHXZ<TAB>0x00001020<TAB><TAB>public: int __cdecl W::Size(void) const
//
// A header row, then one row per export in ordinal order, those without a name included with
// an empty hint and name. The ordinal (the ordinal base applied) and the hint are decimal; the
// address is "0x" and eight upper-case hexadecimal digits, empty for a forwarded export, whose
// target is in the forwarder column. A name, forwarder or demangled name is escaped as
// common/Escaping.h says, a double quote as \x22 too, so that one line is one row and no
// reader of tab-separated text takes a quote for quoting. Its bytes are read as the caller
// asks (NameDecoding): the windows decode the ANSI code page as they show the names, the
// command line writes the bytes themselves. Every line, the last one too, ends with
// the line end that the caller asks for.
#pragma once

#include "common/Text.h"
#include "enumeration/ExportTable.h"

#include <string>
#include <string_view>

namespace orvane {

enum class LineEnd { Lf, CrLf };

// Text on this platform: CR LF on Windows, LF elsewhere.
#if defined(_WIN32)
inline constexpr LineEnd PlatformLineEnd = LineEnd::CrLf;
#else
inline constexpr LineEnd PlatformLineEnd = LineEnd::Lf;
#endif

std::string_view LineEndText(LineEnd end);

enum class NameDecoding {
    Ansi,  // decoded from the ANSI code page, as the windows show names
    Bytes, // valid UTF-8 as its characters, any other byte as \xHH (AppendEscapedBytes)
};

// The header's cells, without the line end.
inline constexpr std::string_view ExportTableHeader =
    "ordinal\thint\tname\taddress\tforwarder\tdemangled";

// The table in UTF-8, a part at a time, for output that is written while it is made.
void AppendExportTableHeader(LineEnd end, std::string& out);
void AppendExportTableRow(const ExportEntry& entry, LineEnd end, std::string& out,
                          NameDecoding decoding = NameDecoding::Ansi);

// The whole table, header and every export, in UTF-8.
std::string ExportTableUtf8(const ExportTable& table, LineEnd end,
                            NameDecoding decoding = NameDecoding::Ansi);

} // namespace orvane
