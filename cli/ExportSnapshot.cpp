#include "cli/ExportSnapshot.h"

#include "cli/CliErrors.h"
#include "cli/DiffErrors.h"
#include "common/AnsiCodePage.h"
#include "common/Utf8.h"
#include "enumeration/ExportTableReader.h"
#include "enumeration/ImageFile.h"
#include "enumeration/MachineName.h"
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

// Sorts unless already sorted: the name table of an image is sorted for the loader's binary
// search, and a check is cheaper than a sort.
void SortNamed(std::vector<SnapshotExport>& named) {
    if (!std::is_sorted(named.begin(), named.end(), ByNameThenOrdinal))
        std::sort(named.begin(), named.end(), ByNameThenOrdinal);
}

ExportSnapshot FromTable(ExportTable read) {
    ExportSnapshot snapshot;
    snapshot.Table = std::make_unique<ExportTable>(std::move(read));
    const ExportTable& table = *snapshot.Table;
    snapshot.Machine = MachineName(table.Facts().Machine);
    snapshot.Named.reserve(table.NameCount());
    for (std::uint32_t hint = 0; hint < table.NameCount(); ++hint) {
        if (const std::optional<ExportEntry> entry = table.Named(hint))
            snapshot.Named.push_back({entry->Ordinal, entry->Name, entry->Forwarder});
    }
    for (std::size_t i = 0; i < table.Size(); ++i) {
        const ExportEntry entry = table.Entry(i);
        if (!entry.Hint)
            snapshot.Unnamed.push_back({entry.Ordinal, std::nullopt, entry.Forwarder});
    }
    SortNamed(snapshot.Named);
    return snapshot;
}

std::string ReadWhole(ImageFile& file) {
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

void ExportSnapshot::UseJsonText() {
    if (JsonText)
        return;
    JsonText = true;
    bool changed = false;
    const auto convert = [&](std::optional<std::string_view>& text) {
        // ASCII reads the same in every code page and in UTF-8.
        if (!text || IsAscii(*text))
            return;
        Texts.push_back(ToUtf8(FromAnsi(*text)));
        changed = changed || Texts.back() != *text;
        text = Texts.back();
    };
    for (SnapshotExport& entry : Named) {
        convert(entry.Name);
        convert(entry.Forwarder);
    }
    for (SnapshotExport& entry : Unnamed)
        convert(entry.Forwarder);
    if (changed)
        SortNamed(Named);
}

ExportSnapshot ReadSnapshot(const std::filesystem::path& path) {
    ImageFile file = ImageFile::OpenNative(path);
    ExportTable table = ReadExportTable(file);
    if (!table.NotAnImage) {
        // Exports lost to damage would read as removed.
        if (!table.Error.empty())
            RaiseDiffInput(table.Error);
        return FromTable(std::move(table));
    }
    const std::string bytes = ReadWhole(file);
    if (!LooksLikeJson(bytes))
        RaiseDiffInput(table.Error + " Nor is it a document written by --json.");
    return SnapshotFromJson(bytes);
}

} // namespace orvane::cli
