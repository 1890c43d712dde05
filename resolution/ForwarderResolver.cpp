#include "resolution/ForwarderResolver.h"

#include "resolution/ForwarderText.h"

#include <algorithm>
#include <utility>

namespace orvane {
namespace {

std::string ExportLabel(const ExportEntry& entry) {
    return entry.Name.empty() ? "#" + std::to_string(entry.Ordinal) : std::string(entry.Name);
}

// One export on the way: its module's path and file name, how it was asked for, and its
// ordinal, which tells a loop however the export is named.
struct Step {
    const std::filesystem::path* Module;
    const std::string* File;
    std::string Label;
    std::uint64_t Ordinal;
};

std::string StepsText(const std::vector<Step>& steps) {
    std::string text;
    for (const Step& step : steps) {
        if (!text.empty())
            text += " -> ";
        text += *step.File + "!" + step.Label;
    }
    return text;
}

} // namespace

ForwardingImage::ForwardingImage(const std::filesystem::path& path, bool pe32Plus)
    : Path(path), Folder(path.parent_path()), FileName(PathBytes(path.filename())),
      Pe32Plus(pe32Plus) {}

ForwarderResolver::ForwarderResolver(SystemFolders folders, std::shared_ptr<ModuleCache> cache)
    : Searched(std::move(folders)), Cache(std::move(cache)) {}

Resolution ForwarderResolver::Resolve(const ForwardingImage& image,
                                      const ExportEntry& entry) const {
    Resolution answer;
    if (!entry.Forwarder)
        return answer;
    answer.Chain.push_back(std::string(*entry.Forwarder));

    std::vector<Step> steps{{&image.Path, &image.FileName, ExportLabel(entry), entry.Ordinal}};
    // The module that holds the forwarder being followed: its folder, file name and kind.
    const std::filesystem::path* folder = &image.Folder;
    const std::string* file = &image.FileName;
    bool kind = image.Pe32Plus;
    std::string_view text = *entry.Forwarder;

    for (int step = 1;; ++step) {
        const std::optional<ForwarderTarget> target = ParseForwarder(text);
        if (!target) {
            answer.Error = "the forwarder " + std::string(text) +
                           " is neither MODULE.NAME nor MODULE.#ORDINAL";
            return answer;
        }
        const std::filesystem::path& systemFolder = Searched.For(kind);
        std::string module = target->Module;
        if (IsApiSetContract(module)) {
            const std::filesystem::path* found =
                Cache->FindInFolder(systemFolder, "apisetschema.dll");
            if (!found)
                found = Cache->FindInFolder(Searched.System, "apisetschema.dll");
            const std::filesystem::path schemaPath =
                found ? *found : systemFolder / "apisetschema.dll";
            const LoadedApiSetSchema& schema = Cache->Schema(schemaPath);
            if (!schema.Schema) {
                answer.Error = "no API set schema: " + PathBytes(schemaPath) + ": " + schema.Error;
                return answer;
            }
            const std::string contract(WithoutDllExtension(module));
            std::optional<std::string> host = schema.Schema->HostOf(contract, *file);
            if (!host) {
                answer.Error = contract + " has no host in the API set schema";
                return answer;
            }
            module = std::move(*host);
        }

        const bool twoFolders = systemFolder != *folder;
        const std::filesystem::path* path = Cache->FindInFolder(*folder, module);
        if (!path && twoFolders)
            path = Cache->FindInFolder(systemFolder, module);
        if (!path) {
            answer.Error = "module " + module + " not found in " + PathBytes(*folder);
            if (twoFolders)
                answer.Error += "; " + PathBytes(systemFolder);
            return answer;
        }

        const ModuleExports& exports = Cache->Module(*path);
        if (exports.Unreadable()) {
            answer.Error = exports.FileName() + " could not be read: " + exports.ReadError();
            return answer;
        }
        const std::optional<ExportEntry> found = target->Ordinal
                                                     ? exports.FindOrdinal(*target->Ordinal)
                                                     : exports.FindName(target->Name);
        if (!found) {
            // Damage may have hidden it: say so rather than that the module lacks it.
            if (!exports.ReadError().empty())
                answer.Error = exports.FileName() + " could not be read: " + exports.ReadError();
            else if (target->Ordinal)
                answer.Error =
                    exports.FileName() + " has no ordinal " + std::to_string(*target->Ordinal);
            else
                answer.Error = exports.FileName() + " exports no name " + target->Name;
            return answer;
        }

        const bool loops = std::any_of(steps.begin(), steps.end(), [&](const Step& before) {
            return before.Ordinal == found->Ordinal && *before.Module == exports.Path();
        });
        steps.push_back(
            {&exports.Path(), &exports.FileName(), target->ExportLabel(), found->Ordinal});
        if (loops) {
            answer.Error = "forwarding loops: " + StepsText(steps);
            return answer;
        }
        if (!found->Forwarder) {
            ResolvedExport resolved;
            resolved.Module = exports.Path();
            resolved.File = exports.FileName();
            resolved.Ordinal = found->Ordinal;
            if (!found->Name.empty())
                resolved.Name = std::string(found->Name);
            resolved.Rva = found->Rva;
            answer.Target = std::move(resolved);
            return answer;
        }
        if (step == MaxSteps) {
            answer.Error = "forwarding goes on past " + std::to_string(MaxSteps) +
                           " steps: " + StepsText(steps) + " -> ...";
            return answer;
        }
        answer.Chain.push_back(std::string(*found->Forwarder));
        // The text lies in the cached module's table, which outlives this call.
        text = *found->Forwarder;
        folder = &exports.Folder();
        file = &exports.FileName();
        kind = exports.Table().Facts().Pe32Plus;
    }
}

} // namespace orvane
