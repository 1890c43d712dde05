#include "report/ExportTableText.h"

#include "demangle/Demangle.h"
#include "report/AnsiText.h"

#include <charconv>
#include <optional>

namespace orvane {
namespace {

constexpr std::string_view Header = "ordinal\thint\tname\taddress\tforwarder\tdemangled";

// ASCII to either kind of output.
void AppendAscii(std::string_view ascii, std::string& out) {
    out.append(ascii);
}

void AppendAscii(std::string_view ascii, Text& out) {
    out.append(ascii.begin(), ascii.end());
}

void AppendEscapedAnsi(std::string_view bytes, std::string& out) {
    AppendEscapedAnsiAsUtf8(bytes, out);
}

void AppendEscapedAnsi(std::string_view bytes, Text& out) {
    AppendEscapedAnsiAsText(bytes, out);
}

template <typename Out> void AppendDecimal(std::uint64_t value, Out& out) {
    char digits[20];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    AppendAscii(std::string_view(digits, std::size_t(end - digits)), out);
}

template <typename Out> void AppendAddress(std::uint32_t value, Out& out) {
    constexpr char HexDigits[] = "0123456789ABCDEF";
    char text[10] = {'0', 'x'};
    for (int i = 0; i < 8; ++i)
        text[2 + i] = HexDigits[(value >> (28 - 4 * i)) & 0xF];
    AppendAscii(std::string_view(text, sizeof text), out);
}

template <typename Out> void AppendRow(const ExportEntry& entry, LineEnd end, Out& out) {
    AppendDecimal(entry.Ordinal, out);
    out.push_back('\t');
    if (entry.Hint)
        AppendDecimal(*entry.Hint, out);
    out.push_back('\t');
    AppendEscapedAnsi(entry.Name, out);
    out.push_back('\t');
    if (!entry.Forwarder)
        AppendAddress(entry.Rva, out);
    out.push_back('\t');
    if (entry.Forwarder)
        AppendEscapedAnsi(*entry.Forwarder, out);
    out.push_back('\t');
    if (!entry.Name.empty()) {
        if (const std::optional<std::string> demangled = DemangleBytes(entry.Name))
            AppendEscapedAnsi(*demangled, out);
    }
    AppendAscii(LineEndText(end), out);
}

template <typename Out> void AppendTable(const ExportTable& table, LineEnd end, Out& out) {
    AppendAscii(Header, out);
    AppendAscii(LineEndText(end), out);
    for (std::size_t i = 0; i < table.Size(); ++i)
        AppendRow(table.Entry(i), end, out);
}

// Room for a typical row, so that the text grows once for most tables.
constexpr std::size_t TypicalRowBytes = 64;

} // namespace

std::string_view LineEndText(LineEnd end) {
    return end == LineEnd::CrLf ? std::string_view("\r\n") : std::string_view("\n");
}

void AppendExportTableHeader(LineEnd end, std::string& out) {
    out.append(Header);
    out.append(LineEndText(end));
}

void AppendExportTableRow(const ExportEntry& entry, LineEnd end, std::string& out) {
    AppendRow(entry, end, out);
}

void AppendExportTable(const ExportTable& table, LineEnd end, std::string& out) {
    AppendTable(table, end, out);
}

std::string ExportTableUtf8(const ExportTable& table, LineEnd end) {
    std::string out;
    out.reserve((table.Size() + 1) * TypicalRowBytes);
    AppendTable(table, end, out);
    return out;
}

Text ExportTableText(const ExportTable& table, LineEnd end) {
    Text out;
    out.reserve((table.Size() + 1) * TypicalRowBytes);
    AppendTable(table, end, out);
    return out;
}

} // namespace orvane
