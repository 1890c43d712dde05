#include "cli/ExportSnapshot.h"

#include "cli/CliErrors.h"
#include "cli/DiffErrors.h"
#include "common/AnsiCodePage.h"
#include "common/Utf8.h"
#include "enumeration/ExportTableReader.h"
#include "enumeration/ImageFile.h"
#include "enumeration/PeHeaders.h"
#include "report/AnsiText.h"

#include <algorithm>

namespace orvane::cli {
namespace {

// A baseline is a few megabytes for the largest DLL; this much is surely no document of one.
constexpr std::uint64_t MaxDocumentBytes = std::uint64_t(1) << 30;

bool ByNameThenOrdinal(const SnapshotExport& a, const SnapshotExport& b) {
    // std::string_view compares as unsigned bytes.
    if (*a.Name != *b.Name)
        return *a.Name < *b.Name;
    return a.Ordinal < b.Ordinal;
}

SnapshotExport Of(const ExportEntry& entry) {
    SnapshotExport taken{entry.Ordinal, std::nullopt, entry.Forwarder};
    if (entry.Hint)
        taken.Name = entry.Name;
    return taken;
}

std::string ReadWhole(ByteSource& file) {
    if (file.Size() > MaxDocumentBytes)
        RaiseDiffInput("It is no PE image, and too large for a document written by --json.");
    std::string bytes(std::size_t(file.Size()), '\0');
    if (!bytes.empty() && !file.ReadAt(0, bytes.data(), bytes.size()))
        RaiseDiffInput("The file could not be read: " + file.ReadFailure());
    return bytes;
}

bool LooksLikeJson(std::string_view bytes) {
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && (bytes[first] == '{' || bytes[first] == '[');
}

} // namespace

SnapshotExport ExportSnapshot::Named(std::size_t index) const {
    if (!FromTable())
        return Listed[index];
    const auto hint = static_cast<std::uint32_t>(TableOrder.empty() ? index : TableOrder[index]);
    return Of(*Table->Named(hint));
}

void ExportSnapshot::SetTable(ExportTable table) {
    Table = std::make_unique<ExportTable>(std::move(table));
    Machine = MachineName(Table->Facts().Machine);
    for (std::size_t i = 0; Table->Facts().OrdinalOnlyExports != 0 && i < Table->Size(); ++i) {
        const ExportEntry entry = Table->Entry(i);
        if (!entry.Hint)
            Unnamed.push_back(Of(entry));
    }
}

void ExportSnapshot::SortNamed() {
    if (!FromTable() || !TableOrder.empty())
        return;
    const auto count = static_cast<std::uint32_t>(Table->NameCount());
    TableOrder.resize(count);
    for (std::uint32_t hint = 0; hint < count; ++hint)
        TableOrder[hint] = hint;
    std::stable_sort(TableOrder.begin(), TableOrder.end(), [&](std::uint32_t a, std::uint32_t b) {
        return ByNameThenOrdinal(Of(*Table->Named(a)), Of(*Table->Named(b)));
    });
}

bool NamedBefore(const SnapshotExport& a, const SnapshotExport& b) {
    return ByNameThenOrdinal(a, b);
}

void ExportSnapshot::SetListed(std::vector<SnapshotExport> named) {
    Listed = std::move(named);
    UseListed = true;
    std::stable_sort(Listed.begin(), Listed.end(), ByNameThenOrdinal);
}

std::string_view ExportSnapshot::Keep(std::string text) {
    Texts.push_back(std::move(text));
    return Texts.back();
}

void ExportSnapshot::UseJsonText() {
    if (JsonText)
        return;
    JsonText = true;
    bool changed = false;
    const auto convert = [&](std::optional<std::string_view>& text) {
        // ASCII reads the same in every code page and in UTF-8.
        if (!text || IsAscii(*text))
            return;
        std::string utf8 = ToUtf8(FromAnsi(*text));
        changed = changed || utf8 != *text;
        text = Keep(std::move(utf8));
    };
    for (SnapshotExport& entry : Unnamed)
        convert(entry.Forwarder);
    // Nearly every image's names are all ASCII, and stay in its table.
    bool ascii = true;
    for (std::size_t i = 0; ascii && i < NamedCount(); ++i) {
        const SnapshotExport entry = Named(i);
        ascii = IsAscii(*entry.Name) && (!entry.Forwarder || IsAscii(*entry.Forwarder));
    }
    if (ascii)
        return;
    std::vector<SnapshotExport> named;
    named.reserve(NamedCount());
    for (std::size_t i = 0; i < NamedCount(); ++i) {
        named.push_back(Named(i));
        convert(named.back().Name);
        convert(named.back().Forwarder);
    }
    // Names that were all ASCII keep their place in the table.
    if (changed)
        SetListed(std::move(named));
}

ExportSnapshot ReadSnapshot(ByteSource& file) {
    ExportTable table = ReadExportTable(file);
    if (!table.NotAnImage) {
        // Exports lost to damage would read as removed.
        if (!table.Error.empty())
            RaiseDiffInput(table.Error);
        ExportSnapshot snapshot;
        snapshot.SetTable(std::move(table));
        return snapshot;
    }
    const std::string bytes = ReadWhole(file);
    if (!LooksLikeJson(bytes))
        RaiseDiffInput(table.Error + " Nor is it a document written by --json.");
    return SnapshotFromJson(bytes);
}

ExportSnapshot ReadSnapshot(const std::filesystem::path& path) {
    ImageFile file = ImageFile::OpenNative(path);
    return ReadSnapshot(file);
}

} // namespace orvane::cli
