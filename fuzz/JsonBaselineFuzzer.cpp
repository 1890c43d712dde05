// libFuzzer target: any bytes as a baseline for --diff, a document written by --json. The
// reader may only give a snapshot or raise the diff's input error; a snapshot's exports must be
// in the order the comparison walks, the same document must compare with itself as equal, and
// the report against an empty version must be one JSON document that parses.
#include "cli/DiffErrors.h"
#include "cli/DiffText.h"
#include "cli/ExportDiff.h"
#include "cli/ExportSnapshot.h"
#include "common/RaisedError.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using orvane::cli::ExportSnapshot;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "JSON baseline invariant broken: %s\n", what);
    std::abort();
}

std::optional<ExportSnapshot> Read(std::string_view document) {
    try {
        return orvane::cli::SnapshotFromJson(document);
    } catch (const orvane::RaisedError& error) {
        if (error.Number != orvane::cli::DiffInputErrorNumber)
            Fail("an error other than the diff's input error");
        if (error.Description.empty())
            Fail("an error without a description");
    }
    return std::nullopt;
}

void CheckOrder(const ExportSnapshot& snapshot) {
    if (!snapshot.JsonText)
        Fail("a document's snapshot is not in --json's text");
    for (std::size_t i = 0; i < snapshot.NamedCount(); ++i) {
        if (!snapshot.Named(i).Name)
            Fail("a named export without a name");
        if (i > 0 && orvane::cli::NamedBefore(snapshot.Named(i), snapshot.Named(i - 1)))
            Fail("named exports out of order");
    }
    for (std::size_t i = 0; i < snapshot.Unnamed.size(); ++i) {
        if (snapshot.Unnamed[i].Name)
            Fail("an export without a name has one");
        if (i > 0 && snapshot.Unnamed[i].Ordinal < snapshot.Unnamed[i - 1].Ordinal)
            Fail("exports without a name out of ordinal order");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    try {
        std::optional<ExportSnapshot> first = Read(document);
        if (!first)
            return 0;
        CheckOrder(*first);
        std::optional<ExportSnapshot> again = Read(document);
        if (!again)
            Fail("the same document read twice failed once");
        if (!orvane::cli::CompareSnapshots(*first, *again, {}).Entries.empty())
            Fail("a document differs from itself");

        ExportSnapshot empty;
        empty.JsonText = true;
        empty.SetListed({});
        const orvane::cli::ExportDiff diff = orvane::cli::CompareSnapshots(empty, *first, {});
        std::string lines;
        orvane::cli::AppendDiffLines(diff, orvane::LineEnd::Lf, lines);
        std::string json;
        orvane::cli::AppendDiffJson(diff, "old", "new", false, orvane::LineEnd::Lf, json);
        if (!nlohmann::json::accept(json))
            Fail("the JSON report does not parse");
    } catch (const orvane::RaisedError&) {
        Fail("an error escaped after the document was read");
    } catch (...) {
        Fail("an exception escaped");
    }
    return 0;
}
