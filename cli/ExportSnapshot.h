// What --diff compares of one version of a DLL: its machine and its exports' ordinals, names and
// forwarders, read from the image itself or from the document that --json wrote of it.
#pragma once

#include "enumeration/ByteSource.h"
#include "enumeration/ExportTable.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::cli {

struct SnapshotExport {
    std::uint64_t Ordinal = 0;
    std::optional<std::string_view> Name;
    std::optional<std::string_view> Forwarder;
};

class ExportSnapshot {
public:
    std::string Machine; // as MachineName (enumeration/PeHeaders.h) names it
    // Those without a name, by ordinal.
    std::vector<SnapshotExport> Unnamed;
    // Whether names and forwarders are UTF-8 as --json writes them (from a document), rather
    // than the image's own bytes.
    bool JsonText = false;

    // The named exports, by the unsigned bytes of their names and a name given more than once
    // by ordinal, once SortNamed was called or when its table is sorted. An image's are in the
    // order of its name table, which the loader's binary search needs sorted: a reader that
    // finds them out of order calls SortNamed and starts again, which costs less than a check
    // of every table.
    std::size_t NamedCount() const { return FromTable() ? Table->NameCount() : Listed.size(); }
    SnapshotExport Named(std::size_t index) const;

    // Puts names and forwarders in the form --json writes them, so that an image compares
    // with a document.
    void UseJsonText();
    void SortNamed();

    // The image's table, its names taken from it in place: a copy of 65,535 names would cost
    // more than reading them.
    void SetTable(ExportTable table);
    // Named exports listed (a document's), in any order; text for them to point into.
    void SetListed(std::vector<SnapshotExport> named);
    std::string_view Keep(std::string text);

private:
    bool FromTable() const { return Table && !UseListed; }

    // Where the views point: the image's table, or texts of the snapshot's own. Neither moves
    // with the snapshot (a short text would: it lies inside its std::string).
    std::unique_ptr<ExportTable> Table;
    std::deque<std::string> Texts;
    // The table's name indices in sorted order, when its name table is not sorted.
    std::vector<std::uint32_t> TableOrder;
    std::vector<SnapshotExport> Listed;
    bool UseListed = false;
};

// The order of NamedCount's exports.
bool NamedBefore(const SnapshotExport& a, const SnapshotExport& b);

// Reads the file at path: a PE image, or else a document written by --json that holds one
// file's object. Raises RaisedError (CliErrors.h) with a description to print after the file's
// path when it is neither, when the image is damaged, or when the document records an error.
ExportSnapshot ReadSnapshot(const std::filesystem::path& path);

// The same over bytes from elsewhere: standard input, read whole.
ExportSnapshot ReadSnapshot(ByteSource& source);

// The document's text, already read.
ExportSnapshot SnapshotFromJson(std::string_view document);

} // namespace orvane::cli
