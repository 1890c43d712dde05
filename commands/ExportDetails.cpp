#include "commands/ExportDetails.h"

#include "commands/DecimalText.h"
#include "common/AnsiCodePage.h"
#include "common/Escaping.h"
#include "common/Utf8.h"
#include "enumeration/PeHeaders.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace orvane {
namespace {

constexpr std::u16string_view LineEnd = u"\r\n";

Text HexText(std::uint32_t value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "0x%08X", static_cast<unsigned>(value));
    return FromUtf8(digits);
}

// A time stamp as the date it stands for, in UTC; 0 stands for none.
Text TimeStampText(std::uint32_t stamp) {
    if (stamp == 0)
        return u"none";
    const std::time_t time = static_cast<std::time_t>(stamp);
    std::tm parts{};
#ifdef _WIN32
    const bool converted = gmtime_s(&parts, &time) == 0;
#else
    const bool converted = gmtime_r(&time, &parts) != nullptr;
#endif
    char date[32] = "";
    if (converted)
        std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", &parts);
    return FromUtf8(date) + u" (" + HexText(stamp) + u")";
}

} // namespace

Text ExportText(std::string_view Bytes) {
    return FromAnsi(Bytes);
}

std::string ResolvedBytes(const Resolution& Resolved) {
    if (!Resolved.Target)
        return "none (" + Resolved.Error + ")";
    const ResolvedExport& target = *Resolved.Target;
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, " (ordinal %llu, address 0x%08X)",
                  static_cast<unsigned long long>(target.Ordinal),
                  static_cast<unsigned>(target.Rva));
    std::string text = target.File + "!";
    text += target.Name ? *target.Name : "#" + std::to_string(target.Ordinal);
    text += numbers;
    for (std::size_t i = 1; i < Resolved.Chain.size(); ++i)
        text += (i == 1 ? " via " : " -> ") + Resolved.Chain[i];
    return text;
}

Text ResolvedLine(const Resolution& Resolved) {
    return u"Resolves to: " + Escaped(FromAnsi(ResolvedBytes(Resolved)));
}

Text ExportDetailsText(const ExportEntry& Entry, const std::optional<Text>& Demangled,
                       const Resolution* Resolved, DetailsTexts Texts) {
    const auto shown = [Texts](const Text& text) {
        return Texts == DetailsTexts::Escaped ? Escaped(text) : text;
    };
    Text text;
    if (!Entry.Name.empty() || Entry.Hint)
        text += u"Name: " + shown(ExportText(Entry.Name)) + Text(LineEnd);
    if (Demangled)
        text += u"Demangled: " + shown(*Demangled) + Text(LineEnd);
    text += u"Ordinal: " + DecimalText(static_cast<std::int64_t>(Entry.Ordinal)) + Text(LineEnd);
    if (Entry.Hint)
        text += u"Hint: " + DecimalText(*Entry.Hint) + Text(LineEnd);
    if (Entry.Forwarder)
        text += u"Forwarded to: " + shown(ExportText(*Entry.Forwarder));
    else
        text += u"Address: " + HexText(Entry.Rva);
    if (Entry.Forwarder && Resolved)
        text += Text(LineEnd) + ResolvedLine(*Resolved);
    return text;
}

Text FileSummaryText(const Text& Path, const ExportTable& Table) {
    const ImageFacts& facts = Table.Facts();
    const auto line = [](std::u16string_view label, const Text& value) {
        return Text(label) + u": " + value + Text(LineEnd);
    };
    const auto count = [](std::size_t n) { return DecimalText(static_cast<std::int64_t>(n)); };
    Text text = line(u"File", Path);
    text += line(u"Machine", FromUtf8(MachineName(facts.Machine)));
    text += line(u"Format", FromUtf8(facts.Format()));
    if (!facts.HasExportDirectory) {
        text += u"Exports: none, the image has no export table";
        return text;
    }
    text += line(u"DLL name", ExportText(facts.DllName));
    text += line(u"Time stamp", TimeStampText(facts.TimeDateStamp));
    text += line(u"Ordinal base", DecimalText(facts.OrdinalBase));
    text += line(u"Exports", count(Table.Size()));
    text += line(u"With a name", count(facts.NamedExports));
    Text withoutName = count(facts.OrdinalOnlyExports);
    if (facts.FirstOrdinalOnly)
        withoutName += u", the first at ordinal " +
                       DecimalText(static_cast<std::int64_t>(*facts.FirstOrdinalOnly));
    text += line(u"Without a name", withoutName);
    text += u"Forwarded: " + count(facts.ForwardedExports);
    if (const std::optional<RaisedError> damage = Table.Damage())
        text += Text(LineEnd) + Text(LineEnd) + damage->Description;
    return text;
}

} // namespace orvane
