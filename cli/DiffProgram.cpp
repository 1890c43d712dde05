#include "cli/DiffProgram.h"

#include "cli/DiffText.h"
#include "cli/ExportDiff.h"
#include "cli/ExportSnapshot.h"
#include "cli/FileReport.h"
#include "cli/Inputs.h"
#include "cli/Options.h"
#include "cli/StandardInput.h"
#include "common/RaisedError.h"
#include "common/Utf8.h"
#include "enumeration/ByteSource.h"

#include <new>
#include <optional>
#include <vector>

namespace orvane::cli {
namespace {

// The path as the report and error lines name it: "-" is standard input.
std::string Shown(const std::string& path) {
    return path == StandardInputArgument ? StandardInputShown : path;
}

std::optional<ExportSnapshot> Read(const std::string& path, OutputStream& errors) {
    std::string description;
    try {
        if (path == StandardInputArgument) {
            const std::vector<std::uint8_t> bytes = ReadStandardInput();
            MemoryByteSource source(bytes);
            return ReadSnapshot(source);
        }
        return ReadSnapshot(ArgumentPath(path));
    } catch (const RaisedError& error) {
        description = ToUtf8(error.Description);
    } catch (const std::bad_alloc&) {
        description = "There is not enough memory to read this file.";
    }
    errors.Write(ListedPath(Shown(path)) + ": " + description +
                 std::string(LineEndText(PlatformLineEnd)));
    return std::nullopt;
}

} // namespace

int RunDiff(const DiffRequest& request, OutputStream& output, OutputStream& errors) {
    std::optional<ExportSnapshot> before = Read(request.OldPath, errors);
    std::optional<ExportSnapshot> after = Read(request.NewPath, errors);
    if (!before || !after)
        return DiffError;
    // An image's names compare with a document's as --json would have written them.
    if (before->JsonText || after->JsonText) {
        before->UseJsonText();
        after->UseJsonText();
    }

    std::string text;
    try {
        const ExportDiff diff = CompareSnapshots(*before, *after, request.IgnoreGlobs);
        if (request.Json)
            AppendDiffJson(diff, Shown(request.OldPath), Shown(request.NewPath), !before->JsonText,
                           PlatformLineEnd, text);
        else
            AppendDiffLines(diff, PlatformLineEnd, text);
        if (output.Write(text))
            return diff.Status();
    } catch (const std::bad_alloc&) {
        errors.Write("orvane-exports: There is not enough memory to compare the files." +
                     std::string(LineEndText(PlatformLineEnd)));
        return DiffError;
    }
    if (!output.ReaderGone())
        errors.Write("orvane-exports: The output could not be written." +
                     std::string(LineEndText(PlatformLineEnd)));
    return DiffError;
}

} // namespace orvane::cli
