// A document written by --json, read back as a snapshot to compare: a baseline kept in a
// repository stands for the version it was made from.
#include "cli/DiffErrors.h"
#include "cli/ExportSnapshot.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace orvane::cli {
namespace {

using Json = nlohmann::json;

[[noreturn]] void NotOurs(const std::string& what) {
    RaiseDiffInput("The document is not one written by --json: " + what + ".");
}

// nlohmann's messages start with "[json.exception.parse_error.101] ", which says nothing to a
// user.
std::string ParseMessage(const char* what) {
    std::string message(what);
    if (!message.empty() && message.front() == '[') {
        const std::size_t close = message.find("] ");
        if (close != std::string::npos)
            message.erase(0, close + 2);
    }
    return message;
}

std::optional<std::string_view> OptionalText(const Json& entry, const char* key,
                                             ExportSnapshot& snapshot) {
    const auto found = entry.find(key);
    if (found == entry.end())
        NotOurs(std::string("an export has no \"") + key + "\"");
    if (found->is_null())
        return std::nullopt;
    if (!found->is_string())
        NotOurs(std::string("an export's \"") + key + "\" is neither text nor null");
    return snapshot.Keep(found->get<std::string>());
}

} // namespace

ExportSnapshot SnapshotFromJson(std::string_view document) {
    Json parsed;
    try {
        parsed = Json::parse(document.begin(), document.end());
    } catch (const Json::exception& error) {
        RaiseDiffInput("The JSON document could not be read: " + ParseMessage(error.what()));
    }
    if (parsed.is_array()) {
        if (parsed.size() != 1)
            RaiseDiffInput("The document holds " + std::to_string(parsed.size()) +
                           " files' objects; --diff compares one file's: write it with --json "
                           "of that file alone.");
        Json one = std::move(parsed[0]);
        parsed = std::move(one);
    }
    if (!parsed.is_object())
        NotOurs("it holds neither one file's object nor an array of one");
    if (const auto error = parsed.find("error"); error != parsed.end() && !error->is_null()) {
        // Only text is repeated: dumping any other value recurses as deep as it nests, and a
        // document a million arrays deep would overflow the stack.
        const std::string said = "The document records an error, so its exports are not all there";
        RaiseDiffInput(error->is_string() ? said + ": " + error->get<std::string>() : said + ".");
    }
    const auto machine = parsed.find("machine");
    if (machine == parsed.end() || !machine->is_string())
        NotOurs("it has no \"machine\" text");
    const auto exports = parsed.find("exports");
    if (exports == parsed.end() || !exports->is_array())
        NotOurs("it has no \"exports\" array");

    ExportSnapshot snapshot;
    std::vector<SnapshotExport> named;
    snapshot.JsonText = true;
    snapshot.Machine = machine->get<std::string>();
    for (const Json& entry : *exports) {
        if (!entry.is_object())
            NotOurs("an export is not an object");
        const auto ordinal = entry.find("ordinal");
        if (ordinal == entry.end() || !ordinal->is_number_unsigned())
            NotOurs("an export has no whole \"ordinal\"");
        SnapshotExport read;
        read.Ordinal = ordinal->get<std::uint64_t>();
        read.Name = OptionalText(entry, "name", snapshot);
        read.Forwarder = OptionalText(entry, "forwarder", snapshot);
        (read.Name ? named : snapshot.Unnamed).push_back(read);
    }
    snapshot.SetListed(std::move(named));
    std::sort(
        snapshot.Unnamed.begin(), snapshot.Unnamed.end(),
        [](const SnapshotExport& a, const SnapshotExport& b) { return a.Ordinal < b.Ordinal; });
    return snapshot;
}

} // namespace orvane::cli
