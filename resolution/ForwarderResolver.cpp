#include "resolution/ForwarderResolver.h"

#include "resolution/ForwarderText.h"

#include <set>
#include <utility>

namespace orvane {
namespace {

std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty())
            text += separator;
        text += part;
    }
    return text;
}

std::string ExportLabel(const ExportEntry& entry) {
    return entry.Name.empty() ? "#" + std::to_string(entry.Ordinal) : std::string(entry.Name);
}

} // namespace

ForwarderResolver::ForwarderResolver(SystemFolders folders, std::shared_ptr<ModuleCache> cache)
    : Searched(std::move(folders)), Cache(std::move(cache)) {}

Resolution ForwarderResolver::Resolve(const std::filesystem::path& image, bool pe32Plus,
                                      const ExportEntry& entry) const {
    Resolution answer;
    if (!entry.Forwarder)
        return answer;
    answer.Chain.push_back(std::string(*entry.Forwarder));

    // Each step as "file!export", for the loop and length errors; each export as its file and
    // ordinal, to find a loop however the export is named.
    std::vector<std::string> steps{PathBytes(image.filename()) + "!" + ExportLabel(entry)};
    std::set<std::pair<std::filesystem::path, std::uint64_t>> visited{{image, entry.Ordinal}};
    std::filesystem::path current = image;
    bool currentPe32Plus = pe32Plus;
    std::string text(*entry.Forwarder);

    for (int step = 1;; ++step) {
        const std::optional<ForwarderTarget> target = ParseForwarder(text);
        if (!target) {
            answer.Error = "the forwarder " + text + " is neither MODULE.NAME nor MODULE.#ORDINAL";
            return answer;
        }
        const std::filesystem::path& systemFolder = Searched.For(currentPe32Plus);
        std::string module = target->Module;
        if (IsApiSetContract(module)) {
            std::filesystem::path schemaPath = systemFolder / "apisetschema.dll";
            if (auto found = Cache->FindInFolder(systemFolder, "apisetschema.dll"))
                schemaPath = *found;
            else if (auto fallback = Cache->FindInFolder(Searched.System, "apisetschema.dll"))
                schemaPath = *fallback;
            const LoadedApiSetSchema& schema = Cache->Schema(schemaPath);
            if (!schema.Schema) {
                answer.Error = "no API set schema: " + PathBytes(schemaPath) + ": " + schema.Error;
                return answer;
            }
            const std::string contract(WithoutDllExtension(module));
            std::optional<std::string> host =
                schema.Schema->HostOf(contract, PathBytes(current.filename()));
            if (!host) {
                answer.Error = contract + " has no host in the API set schema";
                return answer;
            }
            module = *host;
        }

        std::vector<std::filesystem::path> folders{current.parent_path()};
        if (systemFolder != folders.front())
            folders.push_back(systemFolder);
        std::optional<std::filesystem::path> path;
        for (const std::filesystem::path& folder : folders)
            if ((path = Cache->FindInFolder(folder, module)))
                break;
        if (!path) {
            std::vector<std::string> searched;
            for (const std::filesystem::path& folder : folders)
                searched.push_back(PathBytes(folder));
            answer.Error = "module " + module + " not found in " + Joined(searched, "; ");
            return answer;
        }

        const ModuleExports& exports = Cache->Module(*path);
        const std::string file = PathBytes(path->filename());
        if (exports.Unreadable()) {
            answer.Error = file + " could not be read: " + exports.ReadError();
            return answer;
        }
        const std::optional<ExportEntry> found = target->Ordinal
                                                     ? exports.FindOrdinal(*target->Ordinal)
                                                     : exports.FindName(target->Name);
        if (!found) {
            // Damage may have hidden it: say so rather than that the module lacks it.
            if (!exports.ReadError().empty())
                answer.Error = file + " could not be read: " + exports.ReadError();
            else if (target->Ordinal)
                answer.Error = file + " has no ordinal " + std::to_string(*target->Ordinal);
            else
                answer.Error = file + " exports no name " + target->Name;
            return answer;
        }

        steps.push_back(file + "!" + target->ExportLabel());
        if (!visited.emplace(*path, found->Ordinal).second) {
            answer.Error = "forwarding loops: " + Joined(steps, " -> ");
            return answer;
        }
        if (!found->Forwarder) {
            ResolvedExport resolved;
            resolved.Module = *path;
            resolved.Ordinal = found->Ordinal;
            if (!found->Name.empty())
                resolved.Name = std::string(found->Name);
            resolved.Rva = found->Rva;
            answer.Target = std::move(resolved);
            return answer;
        }
        if (step == MaxSteps) {
            answer.Error = "forwarding goes on past " + std::to_string(MaxSteps) +
                           " steps: " + Joined(steps, " -> ") + " -> ...";
            return answer;
        }
        answer.Chain.push_back(std::string(*found->Forwarder));
        text = std::string(*found->Forwarder);
        current = *path;
        currentPe32Plus = exports.Table().Facts().Pe32Plus;
    }
}

} // namespace orvane
