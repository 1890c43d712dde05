#include "report/ResolvedText.h"

#include "common/AnsiCodePage.h"
#include "common/Escaping.h"
#include "common/Utf8.h"
#include "report/AnsiText.h"
#include "report/ExportJson.h"

#include <cstdio>

namespace orvane {
namespace {

std::string AnsiToUtf8(std::string_view bytes) {
    return IsAscii(bytes) ? std::string(bytes) : ToUtf8(FromAnsi(bytes));
}

std::string PathText(const std::filesystem::path& path) {
#ifdef _WIN32
    return ToUtf8(std::u16string(path.native().begin(), path.native().end()));
#else
    return path.native();
#endif
}

void AppendCellText(std::string_view bytes, NameDecoding decoding, std::string& out) {
    if (decoding == NameDecoding::Bytes)
        AppendEscapedBytes(bytes, out, QuoteRule::AsHex);
    else
        AppendEscapedAnsiAsUtf8(bytes, out, QuoteRule::AsHex);
}

} // namespace

void AppendResolvedCell(const Resolution& resolution, std::string& out, NameDecoding decoding) {
    if (resolution.Chain.empty())
        return;
    if (!resolution.Target) {
        out += "error: ";
        AppendCellText(resolution.Error, decoding, out);
        return;
    }
    const ResolvedExport& target = *resolution.Target;
    AppendCellText(target.File, decoding, out);
    out += '!';
    if (target.Name)
        AppendCellText(*target.Name, decoding, out);
    else
        out += "#" + std::to_string(target.Ordinal);
    char address[16];
    std::snprintf(address, sizeof address, "@0x%08X", unsigned(target.Rva));
    out += address;
}

void AppendLastCell(std::string_view cellUtf8, LineEnd end, std::string& row) {
    const std::string_view ending = LineEndText(end);
    if (row.size() >= ending.size() &&
        std::string_view(row).substr(row.size() - ending.size()) == ending)
        row.resize(row.size() - ending.size());
    row += '\t';
    row += cellUtf8;
    row += ending;
}

void AppendResolvedJson(const Resolution& resolution, std::string& out) {
    if (resolution.Chain.empty()) {
        out += "null";
        return;
    }
    out += '{';
    if (resolution.Target) {
        const ResolvedExport& target = *resolution.Target;
        out += "\"module\": ";
        AppendJsonString(PathText(target.Module), out);
        out += ", \"ordinal\": " + std::to_string(target.Ordinal);
        out += ", \"name\": ";
        if (target.Name)
            AppendJsonString(AnsiToUtf8(*target.Name), out);
        else
            out += "null";
        out += ", \"address\": " + std::to_string(target.Rva);
    } else {
        out += "\"error\": ";
        AppendJsonString(AnsiToUtf8(resolution.Error), out);
    }
    out += ", \"chain\": [";
    for (std::size_t i = 0; i < resolution.Chain.size(); ++i) {
        if (i != 0)
            out += ", ";
        AppendJsonString(AnsiToUtf8(resolution.Chain[i]), out);
    }
    out += "]}";
}

} // namespace orvane
