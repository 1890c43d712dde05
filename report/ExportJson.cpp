#include "report/ExportJson.h"

#include "common/AnsiCodePage.h"
#include "common/Utf8.h"
#include "demangle/Demangle.h"
#include "enumeration/PeHeaders.h"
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
    // Plain ASCII (AnsiText.h), as nearly every name is, needs no escape: checked 16 bytes at
    // a step and copied.
    if (IsPlainAscii(bytes))
        out.append(bytes);
    else if (IsAscii(bytes))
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

// The break after a comma (or an opening bracket) before a member at the given depth: a new
// line and an indent of one space a level, or on one line a space.
void AppendBreak(const JsonLayout& layout, int depth, std::string& out) {
    if (layout.OneLine) {
        out.push_back(' ');
        return;
    }
    out += LineEndText(layout.End);
    out.append(std::size_t(depth), ' ');
}

void AppendNullOr(bool present, std::uint64_t value, std::string& out) {
    if (present)
        AppendNumber(value, out);
    else
        out += "null";
}

// The members of a file's object before its exports, from path to counts; facts is null for a
// file that could not be read.
void AppendFacts(std::string_view pathUtf8, const ImageFacts* facts, const JsonLayout& layout,
                 std::string& out) {
    const bool directory = facts && facts->HasExportDirectory;
    out += "{";
    AppendKey("path", out);
    AppendJsonString(pathUtf8, out);
    out += ", ";
    AppendKey("machine", out);
    if (facts)
        AppendJsonString(MachineName(facts->Machine), out);
    else
        out += "null";
    out += ", ";
    AppendKey("kind", out);
    if (facts)
        AppendJsonString(facts->Format(), out);
    else
        out += "null";
    out += ", ";
    AppendKey("dll_name", out);
    if (directory && !facts->DllName.empty())
        AppendAnsiJsonString(facts->DllName, out);
    else
        out += "null";
    out += ",";
    AppendBreak(layout, 1, out);
    AppendKey("timestamp", out);
    AppendNullOr(directory, directory ? facts->TimeDateStamp : 0, out);
    out += ", ";
    AppendKey("ordinal_base", out);
    AppendNullOr(directory, directory ? facts->OrdinalBase : 0, out);
    out += ",";
    AppendBreak(layout, 1, out);
    AppendKey("counts", out);
    if (facts) {
        out += "{\"named\": ";
        AppendNumber(facts->NamedExports, out);
        out += ", \"ordinal_only\": ";
        AppendNumber(facts->OrdinalOnlyExports, out);
        out += ", \"forwarded\": ";
        AppendNumber(facts->ForwardedExports, out);
        out += "}";
    } else {
        out += "null";
    }
    out += ",";
    AppendBreak(layout, 1, out);
    AppendKey("exports", out);
    out += "[";
}

void AppendEnd(std::string_view errorUtf8, const JsonLayout& layout, std::string& out) {
    out += "]";
    if (!errorUtf8.empty()) {
        out += ",";
        AppendBreak(layout, 1, out);
        AppendKey("error", out);
        AppendJsonString(errorUtf8, out);
    }
    out += "}";
}

template <typename EachRow>
void AppendObject(std::string_view pathUtf8, const ExportTable& table, std::size_t rowCount,
                  EachRow eachRow, LineEnd end, const MoreExportMembers& more, std::string& out) {
    const JsonLayout layout{end, false};
    AppendJsonObjectStart(pathUtf8, table, layout, out);
    for (std::size_t i = 0; i < rowCount; ++i)
        AppendJsonExport(eachRow(i), i == 0, layout, out, more);
    AppendJsonObjectEnd(table.Error, layout, out);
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

void AppendJsonObjectStart(std::string_view pathUtf8, const ExportTable& table,
                           const JsonLayout& layout, std::string& out) {
    AppendFacts(pathUtf8, &table.Facts(), layout, out);
}

void AppendJsonExport(const ExportEntry& entry, bool first, const JsonLayout& layout,
                      std::string& out, const MoreExportMembers& more) {
    if (!first)
        out += ",";
    if (layout.OneLine) {
        if (!first)
            out.push_back(' ');
    } else {
        AppendBreak(layout, 2, out);
    }
    out += "{\"ordinal\": ";
    AppendNumber(entry.Ordinal, out);
    out += ", \"hint\": ";
    AppendNullOr(entry.Hint.has_value(), entry.Hint.value_or(0), out);
    out += ", \"name\": ";
    if (entry.Hint)
        AppendAnsiJsonString(entry.Name, out);
    else
        out += "null";
    out += ", \"address\": ";
    AppendNullOr(!entry.Forwarder, entry.Rva, out);
    out += ", \"forwarder\": ";
    if (entry.Forwarder)
        AppendAnsiJsonString(*entry.Forwarder, out);
    else
        out += "null";
    out += ", \"demangled\": ";
    // Nearly every name carries no decoration, told at a glance (Demangle.h).
    std::optional<std::string> demangled;
    if (MayBeDecorated(entry.Name))
        demangled = DemangleBytes(entry.Name);
    if (demangled)
        AppendAnsiJsonString(*demangled, out);
    else
        out += "null";
    if (more)
        more(entry, out);
    out.push_back('}');
}

void AppendJsonObjectEnd(std::string_view errorUtf8, const JsonLayout& layout, std::string& out) {
    AppendEnd(errorUtf8, layout, out);
}

void AppendJsonError(std::string_view pathUtf8, std::string_view errorUtf8,
                     const JsonLayout& layout, std::string& out) {
    AppendFacts(pathUtf8, nullptr, layout, out);
    AppendEnd(errorUtf8, layout, out);
}

} // namespace orvane
