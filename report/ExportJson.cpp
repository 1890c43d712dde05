#include "report/ExportJson.h"

#include "common/AnsiCodePage.h"
#include "common/Utf8.h"
#include "demangle/Demangle.h"
#include "enumeration/MachineName.h"
#include "report/AnsiText.h"

#include <charconv>
#include <optional>

namespace orvane {
namespace {

// text is valid UTF-8.
void AppendJsonEscaped(std::string_view text, std::string& out) {
    constexpr char HexDigits[] = "0123456789abcdef";
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(text.data() + plainFrom, i - plainFrom);
        plainFrom = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += "\\u00";
            out.push_back(HexDigits[c >> 4]);
            out.push_back(HexDigits[c & 0xF]);
        }
    }
    out.append(text.data() + plainFrom, text.size() - plainFrom);
}

// bytes are in the ANSI code page. ToUtf8 writes valid UTF-8, which needs no second decoding.
void AppendAnsiJsonString(std::string_view bytes, std::string& out) {
    out.push_back('"');
    if (IsAscii(bytes))
        AppendJsonEscaped(bytes, out);
    else
        AppendJsonEscaped(ToUtf8(FromAnsi(bytes)), out);
    out.push_back('"');
}

void AppendNumber(std::uint64_t value, std::string& out) {
    char digits[20];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, std::size_t(end - digits));
}

void AppendKey(std::string_view key, std::string& out) {
    out.push_back('"');
    out.append(key);
    out += "\": ";
}

void AppendExport(const ExportEntry& entry, const MoreExportMembers& more, std::string& out) {
    out += "{\"ordinal\": ";
    AppendNumber(entry.Ordinal, out);
    out += ", \"hint\": ";
    if (entry.Hint)
        AppendNumber(*entry.Hint, out);
    else
        out += "null";
    out += ", \"name\": ";
    if (entry.Hint)
        AppendAnsiJsonString(entry.Name, out);
    else
        out += "null";
    out += ", \"address\": ";
    if (entry.Forwarder)
        out += "null";
    else
        AppendNumber(entry.Rva, out);
    out += ", \"forwarder\": ";
    if (entry.Forwarder)
        AppendAnsiJsonString(*entry.Forwarder, out);
    else
        out += "null";
    out += ", \"demangled\": ";
    if (const std::optional<std::string> demangled = DemangleBytes(entry.Name))
        AppendAnsiJsonString(*demangled, out);
    else
        out += "null";
    if (more)
        more(entry, out);
    out.push_back('}');
}

template <typename EachRow>
void AppendObject(std::string_view pathUtf8, const ExportTable& table, std::size_t rowCount,
                  EachRow eachRow, LineEnd end, const MoreExportMembers& more, std::string& out) {
    const std::string_view newline = LineEndText(end);
    const ImageFacts& facts = table.Facts();
    out += "{";
    AppendKey("path", out);
    AppendJsonString(pathUtf8, out);
    out += ", ";
    AppendKey("machine", out);
    AppendJsonString(MachineName(facts.Machine), out);
    out += ", ";
    AppendKey("kind", out);
    AppendJsonString(facts.Format(), out);
    out += ", ";
    AppendKey("dll_name", out);
    if (facts.HasExportDirectory && !facts.DllName.empty())
        AppendAnsiJsonString(facts.DllName, out);
    else
        out += "null";
    out += ",";
    out += newline;
    out += " ";
    AppendKey("timestamp", out);
    if (facts.HasExportDirectory)
        AppendNumber(facts.TimeDateStamp, out);
    else
        out += "null";
    out += ", ";
    AppendKey("ordinal_base", out);
    if (facts.HasExportDirectory)
        AppendNumber(facts.OrdinalBase, out);
    else
        out += "null";
    out += ",";
    out += newline;
    out += " ";
    AppendKey("counts", out);
    out += "{\"named\": ";
    AppendNumber(facts.NamedExports, out);
    out += ", \"ordinal_only\": ";
    AppendNumber(facts.OrdinalOnlyExports, out);
    out += ", \"forwarded\": ";
    AppendNumber(facts.ForwardedExports, out);
    out += "},";
    out += newline;
    out += " ";
    AppendKey("exports", out);
    out += "[";
    for (std::size_t i = 0; i < rowCount; ++i) {
        if (i != 0)
            out += ",";
        out += newline;
        out += "  ";
        AppendExport(eachRow(i), more, out);
    }
    out += "]";
    if (!table.Error.empty()) {
        out += ",";
        out += newline;
        out += " ";
        AppendKey("error", out);
        AppendJsonString(table.Error, out);
    }
    out += "}";
}

} // namespace

void AppendJsonString(std::string_view utf8, std::string& out) {
    out.push_back('"');
    if (IsAscii(utf8))
        AppendJsonEscaped(utf8, out);
    else
        // Decoded and encoded again, so that bytes that are no UTF-8 come out as characters.
        AppendJsonEscaped(ToUtf8(FromUtf8(utf8)), out);
    out.push_back('"');
}

void AppendExportJson(std::string_view pathUtf8, const ExportTable& table, LineEnd end,
                      std::string& out, const MoreExportMembers& more) {
    AppendObject(
        pathUtf8, table, table.Size(), [&](std::size_t i) { return table.Entry(i); }, end, more,
        out);
}

void AppendExportJson(std::string_view pathUtf8, const ExportTable& table,
                      std::span<const std::size_t> rows, LineEnd end, std::string& out,
                      const MoreExportMembers& more) {
    AppendObject(
        pathUtf8, table, rows.size(), [&](std::size_t i) { return table.Entry(rows[i]); }, end,
        more, out);
}

void AppendJsonError(std::string_view pathUtf8, std::string_view errorUtf8, std::string& out) {
    out += "{";
    AppendKey("path", out);
    AppendJsonString(pathUtf8, out);
    out += ", ";
    AppendKey("error", out);
    AppendJsonString(errorUtf8, out);
    out += "}";
}

} // namespace orvane
