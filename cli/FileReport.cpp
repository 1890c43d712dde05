#include "cli/FileReport.h"

#include "common/AnsiCodePage.h"
#include "common/CaseFolding.h"
#include "common/Escaping.h"
#include "common/RaisedError.h"
#include "common/Utf8.h"
#include "demangle/Demangle.h"
#include "enumeration/ExportNameReader.h"
#include "enumeration/ExportTableReader.h"
#include "enumeration/ImageFile.h"
#include "report/AnsiText.h"
#include "report/ExportJson.h"
#include "report/ResolvedText.h"

#include <new>
#include <vector>

namespace orvane::cli {
namespace {

// The path in front of names, tables and error lines. A POSIX file name may hold a tab, line
// feed, carriage return or backslash: it is escaped as the names are, so that one line is still
// one name or one error. Windows allows none of the first three in a name, and the backslash is
// its separator, which stays as it is.
std::string ListedPath(const std::string& shown) {
#if defined(_WIN32)
    return shown;
#else
    return EscapedBytes(shown);
#endif
}

// The longest line that still fits in a piece after the piece is written out.
constexpr std::size_t SpillMargin = 4096;

class ReportMaker {
public:
    ReportMaker(const Input& input, const ReportSettings& settings, FileReport& report)
        : In(input), Settings(settings), Report(report), Newline(LineEndText(settings.End)),
          ShownListed(ListedPath(input.Shown)) {}

    void Make() {
        // Output that is written as it is made needs one piece's room, taken once: every
        // fresh page costs a fault, and a growing text would touch twice as many.
        if (Report.Stream)
            Report.Output.reserve(OutputPieceBytes);
        if (In.FolderError) {
            Error(*In.FolderError);
            return;
        }
        ImageFile file = ImageFile::OpenNative(In.Path);
        if (Settings.Format == OutputFormat::Names)
            ListNames(file);
        else
            ListTable(file);
    }

    // A failure that stopped the file: in JSON its object says only that.
    void Fail(std::string_view description) {
        if (Settings.Format == OutputFormat::Json) {
            Report.Output.clear();
            AppendJsonError(In.Shown, description, Report.Output);
        }
        Error(description);
    }

    // Writes what is left when the output goes out as it is made.
    void Finish() {
        if (Report.Stream) {
            Report.Stream->Write(Report.Output);
            Report.Output.clear();
        }
    }

    void Error(std::string_view description) {
        Report.Errors += ShownListed;
        Report.Errors += ": ";
        Report.Errors += description;
        Report.Errors += Newline;
        Report.Failed = true;
    }

private:
    // A file that is no PE image is an error when named, and skipped when found in a folder.
    bool IsImage(bool notAnImage, const std::string& error) {
        if (!notAnImage)
            return true;
        if (!In.FromFolder) {
            Error(error);
            if (Settings.Format == OutputFormat::Json)
                AppendJsonError(In.Shown, error, Report.Output);
        }
        return false;
    }

    void ListNames(ImageFile& file) {
        const ExportNameBlock block = ReadExportNameBlock(file);
        if (!IsImage(block.NotAnImage, block.Error))
            return;
        const bool prefix = Settings.SeveralFiles || Settings.FoldedFind;
        // The names as ApiEnumeration reports them: the block less its closing NULs, split at
        // each NUL.
        std::string_view names = block.Names();
        while (!names.empty() && names.back() == '\0')
            names.remove_suffix(1);
        while (!names.empty()) {
            const std::size_t end = names.find('\0');
            const std::string_view name = names.substr(0, end);
            names.remove_prefix(end == std::string_view::npos ? names.size() : end + 1);
            if (Settings.FoldedFind && !Matches(name))
                continue;
            if (prefix) {
                Report.Output += ShownListed;
                Report.Output += ": ";
            }
            std::optional<std::string> demangled;
            if (Settings.Demangle)
                demangled = DemangleBytes(name);
            AppendEscapedAnsiAsUtf8(demangled ? std::string_view(*demangled) : name, Report.Output);
            Report.Output += Newline;
            Spill();
        }
        if (!block.Error.empty())
            Error(block.Error);
    }

    void ListTable(ImageFile& file) {
        const ExportTable table = ReadExportTable(file);
        if (!IsImage(table.NotAnImage, table.Error))
            return;
        std::vector<std::size_t> rows;
        if (Settings.FoldedFind) {
            for (std::size_t i = 0; i < table.Size(); ++i) {
                const ExportEntry entry = table.Entry(i);
                if (entry.Hint && Matches(entry.Name))
                    rows.push_back(i);
            }
        }
        // With --find, a file without a match shows nothing.
        const bool shown = !Settings.FoldedFind || !rows.empty();
        if (Settings.Format == OutputFormat::Json) {
            if (!shown && table.Error.empty())
                return;
            MoreExportMembers resolved;
            if (Settings.Resolver)
                resolved = [&](const ExportEntry& entry, std::string& out) {
                    out += ", \"resolved\": ";
                    AppendResolvedJson(Resolve(table, entry), out);
                };
            if (Settings.FoldedFind)
                AppendExportJson(In.Shown, table, rows, Settings.End, Report.Output, resolved);
            else
                AppendExportJson(In.Shown, table, Settings.End, Report.Output, resolved);
        } else if (shown) {
            if (Settings.SeveralFiles) {
                Report.Output += ShownListed;
                Report.Output += ":";
                Report.Output += Newline;
            }
            AppendExportTableHeader(Settings.End, Report.Output);
            if (Settings.Resolver)
                AppendLastCell(ResolvedColumnHeader, Settings.End, Report.Output);
            const std::size_t count = Settings.FoldedFind ? rows.size() : table.Size();
            for (std::size_t i = 0; i < count; ++i) {
                const ExportEntry entry = table.Entry(Settings.FoldedFind ? rows[i] : i);
                AppendExportTableRow(entry, Settings.End, Report.Output);
                if (Settings.Resolver)
                    AppendResolvedColumn(table, entry);
                Spill();
            }
        }
        if (!table.Error.empty())
            Error(table.Error);
    }

    Resolution Resolve(const ExportTable& table, const ExportEntry& entry) {
        if (!Forwarding)
            Forwarding.emplace(In.Path, table.Facts().Pe32Plus);
        return Settings.Resolver->Resolve(*Forwarding, entry);
    }

    void AppendResolvedColumn(const ExportTable& table, const ExportEntry& entry) {
        Cell.clear();
        if (entry.Forwarder)
            AppendResolvedCell(Resolve(table, entry), Cell);
        AppendLastCell(Cell, Settings.End, Report.Output);
    }

    // Whether the name, or its demangled form, holds the --find text, ignoring case as the
    // window's Find does.
    bool Matches(std::string_view name) {
        if (MatchesText(name))
            return true;
        const std::optional<std::string> demangled = DemangleBytes(name);
        return demangled && MatchesText(*demangled);
    }

    // text is in the ANSI code page. ASCII folds to ASCII, A to Z becoming a to z, and nearly
    // every name is ASCII: such a name is compared as it is, with no text made.
    bool MatchesText(std::string_view text) {
        if (Settings.AsciiFind && IsAscii(text))
            return ContainsFoldedAscii(text, *Settings.AsciiFind);
        AssignFromAnsi(text, Wide);
        return ContainsFolded(Wide, *Settings.FoldedFind);
    }

    // Writes what is made so far when it may be written before the file is done.
    void Spill() {
        if (Report.Stream && Report.Output.size() + SpillMargin >= OutputPieceBytes) {
            Report.Stream->Write(Report.Output);
            Report.Output.clear();
        }
    }

    const Input& In;
    const ReportSettings& Settings;
    FileReport& Report;
    const std::string_view Newline;
    const std::string ShownListed;             // ListedPath(In.Shown)
    Text Wide;                                 // the name being compared, reused
    std::string Cell;                          // the resolved cell being made, reused
    std::optional<ForwardingImage> Forwarding; // the file, for --resolve
};

} // namespace

void SetFind(std::string_view findUtf8, ReportSettings& settings) {
    settings.FoldedFind = FoldText(FromUtf8(findUtf8));
    if (FoldsToAscii(*settings.FoldedFind))
        settings.AsciiFind = std::string(settings.FoldedFind->begin(), settings.FoldedFind->end());
}

void MakeFileReport(const Input& input, const ReportSettings& settings, FileReport& report) {
    ReportMaker maker(input, settings, report);
    try {
        maker.Make();
    } catch (const RaisedError& error) {
        maker.Fail(ToUtf8(error.Description));
    } catch (const std::bad_alloc&) {
        maker.Fail("There is not enough memory to read this file.");
    }
    maker.Finish();
}

} // namespace orvane::cli
