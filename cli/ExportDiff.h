// What changed between two versions of a DLL's exports: exports matched by name (a name given
// more than once pairwise, in ordinal order), those without a name by ordinal. Addresses are
// not compared: they change with every build.
#pragma once

#include "cli/ExportSnapshot.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::cli {

enum class DiffKind { Removed, Added, Changed };
enum class DiffField { None, Machine, Ordinal, Forwarder };

// One line of the report.
struct DiffEntry {
    DiffKind Kind = DiffKind::Changed;
    DiffField Field = DiffField::None;    // for Changed
    std::optional<std::string_view> Name; // nothing for an export without a name, or the machine
    std::uint64_t Ordinal = 0;            // the export's, in the old version when it has one
    // The changed field's values: ordinals in OldOrdinal and NewOrdinal, a forwarder or the
    // machine in OldText and NewText (nothing: not forwarded).
    std::uint64_t OldOrdinal = 0;
    std::uint64_t NewOrdinal = 0;
    std::optional<std::string_view> OldText;
    std::optional<std::string_view> NewText;
};

// The exit statuses of --diff, added up: nothing differs (0), exports were added (1), and
// something that a program built against the old version relies on changed (4). 2 is an error.
inline constexpr int DiffSame = 0;
inline constexpr int DiffAdded = 1;
inline constexpr int DiffError = 2;
inline constexpr int DiffBreaking = 4;

struct ExportDiff {
    // The machine first, then the named exports by the unsigned bytes of their names, then
    // those without a name by ordinal; for one export its ordinal before its forwarder.
    std::vector<DiffEntry> Entries;
    bool Added = false;
    bool Breaking = false;

    int Status() const { return (Added ? DiffAdded : 0) + (Breaking ? DiffBreaking : 0); }
};

// Both snapshots' texts must be in the same form (ExportSnapshot::JsonText). Names matching
// any of ignoreGlobs (GlobMatch.h) are left out. The entries point into the snapshots, which
// are sorted when their names are found out of order.
ExportDiff CompareSnapshots(ExportSnapshot& before, ExportSnapshot& after,
                            const std::vector<std::string>& ignoreGlobs);

} // namespace orvane::cli
