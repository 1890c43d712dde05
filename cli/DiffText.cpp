#include "cli/DiffText.h"

#include "common/Escaping.h"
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

void AppendJsonLabel(const DiffEntry& entry, std::string& out) {
    if (entry.Name) {
        AppendJsonString(*entry.Name, out);
    } else {
        out += "\"#";
        AppendNumber(entry.Ordinal, out);
        out += '"';
    }
}

void AppendJsonText(const std::optional<std::string_view>& text, std::string& out) {
    if (text)
        AppendJsonString(*text, out);
    else
        out += "null";
}

void AppendJsonChange(const DiffEntry& entry, std::string& out) {
    out += "{\"name\": ";
    if (entry.Field == DiffField::Machine)
        out += "null";
    else
        AppendJsonLabel(entry, out);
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
        AppendJsonText(entry.OldText, out);
        out += ", \"new\": ";
        AppendJsonText(entry.NewText, out);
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
                    std::string_view newPathUtf8, LineEnd end, std::string& out) {
    const std::string_view newline = LineEndText(end);
    out += "{\"old\": ";
    AppendJsonString(oldPathUtf8, out);
    out += ", \"new\": ";
    AppendJsonString(newPathUtf8, out);
    out += ',';
    out += newline;
    out += " \"added\": ";
    AppendJsonArray(diff, DiffKind::Added, newline, false, AppendJsonLabel, out);
    out += ',';
    out += newline;
    out += " \"removed\": ";
    AppendJsonArray(diff, DiffKind::Removed, newline, false, AppendJsonLabel, out);
    out += ',';
    out += newline;
    out += " \"changed\": ";
    AppendJsonArray(diff, DiffKind::Changed, newline, true, AppendJsonChange, out);
    out += '}';
    out += newline;
}

} // namespace orvane::cli
