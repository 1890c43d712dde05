// What --diff compares of one version of a DLL: its machine and its exports' ordinals, names and
// forwarders, read from the image itself or from the document that --json wrote of it.
#pragma once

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

struct ExportSnapshot {
    std::string Machine; // as MachineName (enumeration/MachineName.h) names it
    // Named exports by the unsigned bytes of their names, a name given more than once by
    // ordinal; then those without a name, by ordinal.
    std::vector<SnapshotExport> Named;
    std::vector<SnapshotExport> Unnamed;
    // Whether names and forwarders are UTF-8 as --json writes them (from a document), rather
    // than the image's own bytes.
    bool JsonText = false;

    // Where the views point: the image's table, or texts of the snapshot's own. Neither moves
    // with the snapshot (a short text would: it lies inside its std::string).
    std::unique_ptr<ExportTable> Table;
    std::deque<std::string> Texts;

    ExportSnapshot() = default;
    ExportSnapshot(ExportSnapshot&&) = default;
    ExportSnapshot& operator=(ExportSnapshot&&) = default;

    // Puts names and forwarders in the form --json writes them, so that an image compares
    // with a document. Keeps the order: see the source.
    void UseJsonText();
};

// Reads the file at path: a PE image, or else a document written by --json that holds one
// file's object. Raises RaisedError (CliErrors.h) with a description to print after the file's
// path when it is neither, when the image is damaged, or when the document records an error.
ExportSnapshot ReadSnapshot(const std::filesystem::path& path);

// The document's text, already read.
ExportSnapshot SnapshotFromJson(std::string_view document);

} // namespace orvane::cli
