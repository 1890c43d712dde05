#include "report/ExportTableText.h"

#include "demangle/Demangle.h"
#include "report/AnsiText.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace orvane {
namespace {

// "00" to "99", for writing two digits at a step.
constexpr char DigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233"
                              "34353637383940414243444546474849505152535455565758596061626364656667"
                              "6869707172737475767778798081828384858687888990919293949596979899";

int DecimalDigits(std::uint32_t value) {
    if (value < 100000)
        return value < 10 ? 1 : value < 100 ? 2 : value < 1000 ? 3 : value < 10000 ? 4 : 5;
    return value < 1000000      ? 6
           : value < 10000000   ? 7
           : value < 100000000  ? 8
           : value < 1000000000 ? 9
                                : 10;
}

// Writes value in decimal at to and returns the end. Ordinals and hints nearly always fit in
// 32 bits, where the arithmetic is cheaper.
char* PutDecimal(std::uint64_t value, char* to) {
    if (value > UINT32_MAX) {
        const std::string digits = std::to_string(value);
        std::memcpy(to, digits.data(), digits.size());
        return to + digits.size();
    }
    auto rest = std::uint32_t(value);
    char* const end = to + DecimalDigits(rest);
    char* at = end;
    while (rest >= 100) {
        const std::uint32_t pair = (rest % 100) * 2;
        rest /= 100;
        *--at = DigitPairs[pair + 1];
        *--at = DigitPairs[pair];
    }
    if (rest >= 10) {
        *--at = DigitPairs[rest * 2 + 1];
        *--at = DigitPairs[rest * 2];
    } else {
        *--at = char('0' + rest);
    }
    return end;
}

// "00" to "FF", for writing a byte's two hexadecimal digits at a step.
constexpr auto HexPairs = [] {
    constexpr char HexDigits[] = "0123456789ABCDEF";
    std::array<char, 512> pairs{};
    for (int byte = 0; byte < 256; ++byte) {
        pairs[std::size_t(2 * byte)] = HexDigits[byte >> 4];
        pairs[std::size_t(2 * byte + 1)] = HexDigits[byte & 0xF];
    }
    return pairs;
}();

char* PutAddress(std::uint32_t value, char* to) {
    to[0] = '0';
    to[1] = 'x';
    for (int i = 0; i < 4; ++i) {
        const std::size_t pair = ((value >> (24 - 8 * i)) & 0xFF) * 2;
        to[2 + 2 * i] = HexPairs[pair];
        to[3 + 2 * i] = HexPairs[pair + 1];
    }
    return to + 10;
}

char* PutAscii(std::string_view ascii, char* to) {
    std::memcpy(to, ascii.data(), ascii.size());
    return to + ascii.size();
}

// A row whose name and forwarder are short, plain ASCII (AnsiText.h) and carry no decoration,
// as nearly every row is, is made in a buffer of its own and added in one step; any other row
// a cell at a time.
constexpr std::size_t ShortText = 256;
constexpr std::size_t RowBytes = 2 * ShortText + 64;

bool IsShortPlain(std::string_view text) {
    return text.size() <= ShortText && IsPlainAscii(text);
}

void AppendCell(std::string_view bytes, NameDecoding decoding, std::string& out) {
    if (decoding == NameDecoding::Bytes)
        AppendEscapedBytes(bytes, out, QuoteRule::AsHex);
    else
        AppendEscapedAnsiAsUtf8(bytes, out, QuoteRule::AsHex);
}

void AppendRowByCells(const ExportEntry& entry, LineEnd end, NameDecoding decoding,
                      std::string& out) {
    char number[24];
    out.append(number, std::size_t(PutDecimal(entry.Ordinal, number) - number));
    out.push_back('\t');
    if (entry.Hint)
        out.append(number, std::size_t(PutDecimal(*entry.Hint, number) - number));
    out.push_back('\t');
    AppendCell(entry.Name, decoding, out);
    out.push_back('\t');
    if (!entry.Forwarder)
        out.append(number, std::size_t(PutAddress(entry.Rva, number) - number));
    out.push_back('\t');
    if (entry.Forwarder)
        AppendCell(*entry.Forwarder, decoding, out);
    out.push_back('\t');
    if (const std::optional<std::string> demangled = DemangleBytes(entry.Name))
        AppendCell(*demangled, decoding, out);
    out.append(LineEndText(end));
}

// Room for a typical row: the numbers, the tabs and a name of 40 characters.
constexpr std::size_t TypicalRowBytes = 96;

// Room for the whole table in out at once, so that the text seldom moves. Reserved memory costs
// nothing until it is touched, and then every fresh page costs a fault: on Linux the text's memory
// is asked to be backed by huge pages, one fault for 512 pages.
void Reserve(const ExportTable& table, std::string& out) {
    out.reserve(out.size() + (table.Size() + 1) * TypicalRowBytes);
#if defined(__linux__)
    constexpr std::uintptr_t HugePage = std::uintptr_t(2) << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(out.data() + out.size());
    const auto end = reinterpret_cast<std::uintptr_t>(out.data() + out.capacity());
    const std::uintptr_t alignedStart = (start + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t alignedEnd = end & ~(HugePage - 1);
    if (alignedStart < alignedEnd)
        madvise(reinterpret_cast<void*>(alignedStart), alignedEnd - alignedStart, MADV_HUGEPAGE);
#endif
}

} // namespace

std::string_view LineEndText(LineEnd end) {
    return end == LineEnd::CrLf ? std::string_view("\r\n") : std::string_view("\n");
}

void AppendExportTableHeader(LineEnd end, std::string& out) {
    out.append(ExportTableHeader);
    out.append(LineEndText(end));
}

void AppendExportTableRow(const ExportEntry& entry, LineEnd end, std::string& out,
                          NameDecoding decoding) {
    // Short plain ASCII, and nothing that can demangle (MayBeDecorated, Demangle.h): the name's
    // '@' is looked for while it is copied.
    if (entry.Name.size() <= ShortText && !StartsAsCppName(entry.Name) &&
        (!entry.Forwarder || IsShortPlain(*entry.Forwarder))) {
        char row[RowBytes];
        char* to = PutDecimal(entry.Ordinal, row);
        *to++ = '\t';
        if (entry.Hint)
            to = PutDecimal(*entry.Hint, to);
        *to++ = '\t';
        if (PutPlainAsciiWithoutAt(entry.Name, to)) {
            to += entry.Name.size();
            *to++ = '\t';
            if (entry.Forwarder) {
                *to++ = '\t';
                to = PutAscii(*entry.Forwarder, to);
            } else {
                to = PutAddress(entry.Rva, to);
                *to++ = '\t';
            }
            *to++ = '\t';
            to = PutAscii(LineEndText(end), to);
            out.append(row, std::size_t(to - row));
            return;
        }
    }
    AppendRowByCells(entry, end, decoding, out);
}

std::string ExportTableUtf8(const ExportTable& table, LineEnd end, NameDecoding decoding) {
    std::string out;
    Reserve(table, out);
    AppendExportTableHeader(end, out);
    for (std::size_t i = 0; i < table.Size(); ++i)
        AppendExportTableRow(table.Entry(i), end, out, decoding);
    return out;
}

} // namespace orvane
