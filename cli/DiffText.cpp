#include "cli/DiffText.h"

#include "common/AnsiCodePage.h"
#include "common/Escaping.h"
#include "common/Utf8.h"
#include "report/AnsiText.h"
#include "report/ExportJson.h"

#include <charconv>

namespace orvane::cli {
namespace {

void AppendNumber(std::uint64_t value, std::string& out) {
    char digits[20];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, std::size_t(end - digits));
}

// "Name" escaped, or "#17".
void AppendLabel(const DiffEntry& entry, std::string& out) {
    if (entry.Name) {
        AppendEscapedBytes(*entry.Name, out);
    } else {
        out += '#';
        AppendNumber(entry.Ordinal, out);
    }
}

void AppendChange(const DiffEntry& entry, std::string& out) {
    out += "~ ";
    if (entry.Field == DiffField::Machine) {
        out += "machine: ";
        AppendEscapedBytes(entry.OldText.value_or(""), out);
        out += " -> ";
        AppendEscapedBytes(entry.NewText.value_or(""), out);
        return;
    }
    AppendLabel(entry, out);
    if (entry.Field == DiffField::Ordinal) {
        out += ": ordinal ";
        AppendNumber(entry.OldOrdinal, out);
        out += " -> ";
        AppendNumber(entry.NewOrdinal, out);
    } else if (!entry.OldText) {
        out += ": now forwarded to ";
        AppendEscapedBytes(*entry.NewText, out);
    } else if (!entry.NewText) {
        out += ": no longer forwarded";
    } else {
        out += ": forwarded to ";
        AppendEscapedBytes(*entry.OldText, out);
        out += " -> ";
        AppendEscapedBytes(*entry.NewText, out);
    }
}

// A name or forwarder as a JSON string: bytes in the ANSI code page decoded as --json decodes
// them, or UTF-8 as it is.
void AppendJsonText(std::string_view text, bool ansi, std::string& out) {
    if (ansi && !IsAscii(text))
        AppendJsonString(ToUtf8(FromAnsi(text)), out);
    else
        AppendJsonString(text, out);
}

void AppendJsonLabel(const DiffEntry& entry, bool ansi, std::string& out) {
    if (entry.Name) {
        AppendJsonText(*entry.Name, ansi, out);
    } else {
        out += "\"#";
        AppendNumber(entry.Ordinal, out);
        out += '"';
    }
}

void AppendJsonValue(const std::optional<std::string_view>& text, bool ansi, std::string& out) {
    if (text)
        AppendJsonText(*text, ansi, out);
    else
        out += "null";
}

void AppendJsonChange(const DiffEntry& entry, bool ansi, std::string& out) {
    out += "{\"name\": ";
    if (entry.Field == DiffField::Machine)
        out += "null";
    else
        AppendJsonLabel(entry, ansi, out);
    out += ", \"field\": ";
    switch (entry.Field) {
    case DiffField::Ordinal:
        out += "\"ordinal\", \"old\": ";
        AppendNumber(entry.OldOrdinal, out);
        out += ", \"new\": ";
        AppendNumber(entry.NewOrdinal, out);
        break;
    case DiffField::Machine:
    case DiffField::Forwarder:
    case DiffField::None:
        out += entry.Field == DiffField::Machine ? "\"machine\"" : "\"forwarder\"";
        out += ", \"old\": ";
        // A machine's name is never an image's bytes.
        AppendJsonValue(entry.OldText, ansi && entry.Field != DiffField::Machine, out);
        out += ", \"new\": ";
        AppendJsonValue(entry.NewText, ansi && entry.Field != DiffField::Machine, out);
        break;
    }
    out += '}';
}

// The entries of one kind as a JSON array, each on a line of its own for changes.
template <typename AppendOne>
void AppendJsonArray(const ExportDiff& diff, DiffKind kind, std::string_view newline,
                     bool linePerEntry, AppendOne appendOne, std::string& out) {
    out += '[';
    bool first = true;
    for (const DiffEntry& entry : diff.Entries) {
        if (entry.Kind != kind)
            continue;
        if (!first)
            out += linePerEntry ? "," : ", ";
        if (linePerEntry) {
            out += newline;
            out += "  ";
        }
        first = false;
        appendOne(entry, out);
    }
    out += ']';
}

} // namespace

void AppendDiffLines(const ExportDiff& diff, LineEnd end, std::string& out) {
    const std::string_view newline = LineEndText(end);
    for (const DiffEntry& entry : diff.Entries) {
        switch (entry.Kind) {
        case DiffKind::Removed:
            out += "- ";
            AppendLabel(entry, out);
            break;
        case DiffKind::Added:
            out += "+ ";
            AppendLabel(entry, out);
            break;
        case DiffKind::Changed:
            AppendChange(entry, out);
            break;
        }
        out += newline;
    }
}

void AppendDiffJson(const ExportDiff& diff, std::string_view oldPathUtf8,
                    std::string_view newPathUtf8, bool ansiTexts, LineEnd end, std::string& out) {
    const auto label = [ansiTexts](const DiffEntry& entry, std::string& to) {
        AppendJsonLabel(entry, ansiTexts, to);
    };
    const auto change = [ansiTexts](const DiffEntry& entry, std::string& to) {
        AppendJsonChange(entry, ansiTexts, to);
    };
    const std::string_view newline = LineEndText(end);
    out += "{\"old\": ";
    AppendJsonString(oldPathUtf8, out);
    out += ", \"new\": ";
    AppendJsonString(newPathUtf8, out);
    out += ',';
    out += newline;
    out += " \"added\": ";
    AppendJsonArray(diff, DiffKind::Added, newline, false, label, out);
    out += ',';
    out += newline;
    out += " \"removed\": ";
    AppendJsonArray(diff, DiffKind::Removed, newline, false, label, out);
    out += ',';
    out += newline;
    out += " \"changed\": ";
    AppendJsonArray(diff, DiffKind::Changed, newline, true, change, out);
    out += '}';
    out += newline;
}

} // namespace orvane::cli
