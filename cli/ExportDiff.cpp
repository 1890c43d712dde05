#include "cli/ExportDiff.h"

#include "cli/GlobMatch.h"

#include <algorithm>
#include <span>

namespace orvane::cli {
namespace {

class Comparison {
public:
    Comparison(const std::vector<std::string>& ignoreGlobs, ExportDiff& diff)
        : Ignore(ignoreGlobs), Diff(diff) {}

    void Machine(const std::string& before, const std::string& after) {
        if (before == after)
            return;
        DiffEntry entry;
        entry.Field = DiffField::Machine;
        entry.OldText = before;
        entry.NewText = after;
        Add(entry, true);
    }

    // Exports of one name, each side in ordinal order, paired in that order.
    void NameGroup(std::span<const SnapshotExport> before, std::span<const SnapshotExport> after) {
        if (Same(before, after))
            return;
        const std::string_view name = before.empty() ? *after.front().Name : *before.front().Name;
        if (Ignored(name))
            return;
        Pairs(before, after);
    }

    // Exports without a name: the same ordinal is the same export.
    void Unnamed(const std::vector<SnapshotExport>& before,
                 const std::vector<SnapshotExport>& after) {
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < before.size() || j < after.size()) {
            if (j == after.size() || (i < before.size() && before[i].Ordinal < after[j].Ordinal)) {
                Removed(before[i++]);
            } else if (i == before.size() || after[j].Ordinal < before[i].Ordinal) {
                Added(after[j++]);
            } else {
                Forwarder(before[i++], after[j++]);
            }
        }
    }

private:
    static bool Same(std::span<const SnapshotExport> before,
                     std::span<const SnapshotExport> after) {
        if (before.size() != after.size())
            return false;
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (before[i].Ordinal != after[i].Ordinal || before[i].Forwarder != after[i].Forwarder)
                return false;
        }
        return true;
    }

    bool Ignored(std::string_view name) const {
        for (const std::string& glob : Ignore) {
            if (GlobMatches(glob, name))
                return true;
        }
        return false;
    }

    void Pairs(std::span<const SnapshotExport> before, std::span<const SnapshotExport> after) {
        const std::size_t paired = std::min(before.size(), after.size());
        for (std::size_t i = 0; i < paired; ++i) {
            if (before[i].Ordinal != after[i].Ordinal) {
                DiffEntry entry = Of(before[i]);
                entry.Field = DiffField::Ordinal;
                entry.OldOrdinal = before[i].Ordinal;
                entry.NewOrdinal = after[i].Ordinal;
                Add(entry, true);
            }
            Forwarder(before[i], after[i]);
        }
        for (std::size_t i = paired; i < before.size(); ++i)
            Removed(before[i]);
        for (std::size_t i = paired; i < after.size(); ++i)
            Added(after[i]);
    }

    void Forwarder(const SnapshotExport& before, const SnapshotExport& after) {
        if (before.Forwarder == after.Forwarder)
            return;
        DiffEntry entry = Of(before);
        entry.Field = DiffField::Forwarder;
        entry.OldText = before.Forwarder;
        entry.NewText = after.Forwarder;
        Add(entry, true);
    }

    void Removed(const SnapshotExport& gone) {
        DiffEntry entry = Of(gone);
        entry.Kind = DiffKind::Removed;
        Add(entry, true);
    }

    void Added(const SnapshotExport& fresh) {
        DiffEntry entry = Of(fresh);
        entry.Kind = DiffKind::Added;
        Add(entry, false);
    }

    static DiffEntry Of(const SnapshotExport& export_) {
        DiffEntry entry;
        entry.Name = export_.Name;
        entry.Ordinal = export_.Ordinal;
        return entry;
    }

    void Add(const DiffEntry& entry, bool breaking) {
        Diff.Entries.push_back(entry);
        if (breaking)
            Diff.Breaking = true;
        else
            Diff.Added = true;
    }

    const std::vector<std::string>& Ignore;
    ExportDiff& Diff;
};

// Reads one snapshot's named exports a name at a time, each export once.
class NameGroups {
public:
    explicit NameGroups(const ExportSnapshot& snapshot) : Snapshot(snapshot) { Next(); }

    // The exports of the current name, empty at the end.
    const std::vector<SnapshotExport>& Group() const { return Current; }
    // Whether an export came out of order: the snapshot needs SortNamed.
    bool Unsorted() const { return OutOfOrder; }

    void Next() {
        Current.clear();
        if (Ahead) {
            Current.push_back(*Ahead);
            Ahead.reset();
        } else if (At < Snapshot.NamedCount()) {
            Current.push_back(Snapshot.Named(At++));
        }
        while (!Current.empty() && At < Snapshot.NamedCount()) {
            const SnapshotExport next = Snapshot.Named(At++);
            if (NamedBefore(next, Current.back()))
                OutOfOrder = true;
            if (*next.Name != *Current.front().Name) {
                Ahead = next;
                break;
            }
            Current.push_back(next);
        }
    }

private:
    const ExportSnapshot& Snapshot;
    std::size_t At = 0;
    std::vector<SnapshotExport> Current;
    std::optional<SnapshotExport> Ahead;
    bool OutOfOrder = false;
};

// Returns false, with diff incomplete, when either side's names came out of order.
bool CompareNamed(const ExportSnapshot& before, const ExportSnapshot& after,
                  Comparison& comparison) {
    NameGroups old(before);
    NameGroups now(after);
    while (!old.Group().empty() || !now.Group().empty()) {
        if (old.Unsorted() || now.Unsorted())
            return false;
        const std::vector<SnapshotExport>& o = old.Group();
        const std::vector<SnapshotExport>& n = now.Group();
        if (o.empty() || (!n.empty() && *n.front().Name < *o.front().Name)) {
            comparison.NameGroup({}, n);
            now.Next();
        } else if (n.empty() || *o.front().Name < *n.front().Name) {
            comparison.NameGroup(o, {});
            old.Next();
        } else {
            comparison.NameGroup(o, n);
            old.Next();
            now.Next();
        }
    }
    return !old.Unsorted() && !now.Unsorted();
}

} // namespace

ExportDiff CompareSnapshots(ExportSnapshot& before, ExportSnapshot& after,
                            const std::vector<std::string>& ignoreGlobs) {
    ExportDiff diff;
    Comparison comparison(ignoreGlobs, diff);
    comparison.Machine(before.Machine, after.Machine);
    const std::size_t machineEntries = diff.Entries.size();
    if (!CompareNamed(before, after, comparison)) {
        diff.Entries.resize(machineEntries);
        diff.Added = false;
        diff.Breaking = machineEntries != 0;
        before.SortNamed();
        after.SortNamed();
        CompareNamed(before, after, comparison);
    }

    comparison.Unnamed(before.Unnamed, after.Unnamed);
    return diff;
}

} // namespace orvane::cli
