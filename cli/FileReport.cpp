#include "cli/FileReport.h"

#include "cli/StandardInput.h"
#include "common/AnsiCodePage.h"
#include "common/CaseFolding.h"
#include "common/RaisedError.h"
#include "common/Utf8.h"
#include "demangle/Demangle.h"
#include "enumeration/ExportNameWalk.h"
#include "enumeration/ExportTableReader.h"
#include "enumeration/ImageFile.h"
#include "report/AnsiText.h"
#include "report/ExportJson.h"
#include "report/ResolvedText.h"

#include <new>
#include <vector>

namespace orvane::cli {
namespace {

// The longest line that still fits in a piece after the piece is written out.
constexpr std::size_t SpillMargin = 4096;

class ReportMaker {
public:
    ReportMaker(const Input& input, const ReportSettings& settings, FileReport& report)
        : In(input), Settings(settings), Report(report),
          Newline(LineEndText(settings.End)), Layout{settings.End,
                                                     settings.Format == OutputFormat::JsonLines},
          ShownListed(ListedPath(input.Shown)),
          PathCell(settings.Format == OutputFormat::Table && settings.SeveralFiles
                       ? ListedPath(input.Shown, QuoteRule::AsHex) + "\t"
                       : std::string()) {}

    void Make() {
        // Output that is written as it is made needs one piece's room, taken once: every
        // fresh page costs a fault, and a growing text would touch twice as many.
        if (Report.Stream)
            Report.Output.reserve(OutputPieceBytes);
        if (In.FolderError) {
            Error(*In.FolderError);
            return;
        }
        if (In.StandardInput) {
            const std::vector<std::uint8_t> bytes = ReadStandardInput();
            MemoryByteSource source(bytes);
            List(source);
            return;
        }
        ImageFile file = ImageFile::OpenNative(In.Path);
        List(file);
    }

    // A failure that stopped the file. What was made so far stays, up to the last whole line
    // or export; in JSON the object is closed with the error, or is the error's object.
    void Fail(std::string_view description) {
        if (Unfinished) {
            Report.Output.resize(*Unfinished);
            Unfinished.reset();
        }
        if (IsJson(Settings.Format)) {
            if (ObjectOpen)
                EndObject(description);
            else
                ErrorObject(description);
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

private:
    void Error(std::string_view description) {
        Report.Errors += ShownListed;
        Report.Errors += ": ";
        Report.Errors += description;
        Report.Errors += Newline;
        Report.Failed = true;
    }

    void List(ByteSource& source) {
        if (Settings.Format == OutputFormat::Names)
            ListNames(source);
        else
            ListTable(source);
    }

    // A file that is no PE image is an error when named, and skipped when found in a folder.
    bool IsImage(bool notAnImage, const std::string& error) {
        if (!notAnImage) {
            Report.Image = true;
            return true;
        }
        if (!In.FromFolder)
            Fail(error);
        return false;
    }

    void BeginObject() {
        Report.HasObject = true;
        Report.Output += Report.ObjectPrefix;
    }

    void EndObject(std::string_view error) {
        AppendJsonObjectEnd(error, Layout, Report.Output);
        ObjectOpen = false;
        if (Layout.OneLine)
            Report.Output += Newline;
    }

    void ErrorObject(std::string_view description) {
        BeginObject();
        AppendJsonError(In.Shown, description, Layout, Report.Output);
        if (Layout.OneLine)
            Report.Output += Newline;
    }

    void ListNames(ByteSource& source) {
        const ExportNameBlock block = ReadExportNameBlock(source);
        if (!IsImage(block.NotAnImage, block.Error))
            return;
        const bool prefix = Settings.SeveralFiles || !Settings.Find.empty();
        ForEachReportedName(block.Names(), [&](std::string_view name) {
            if (!Settings.Find.empty()) {
                if (!Matches(name))
                    return true;
                Report.Matched = true;
            }
            Unfinished = Report.Output.size();
            if (prefix) {
                Report.Output += ShownListed;
                Report.Output += ": ";
            }
            std::optional<std::string> demangled;
            if (Settings.Demangle)
                demangled = DemangleBytes(name);
            AppendEscapedBytes(demangled ? std::string_view(*demangled) : name, Report.Output);
            Report.Output += Newline;
            Unfinished.reset();
            Spill();
            return true;
        });
        if (!block.Error.empty())
            Error(block.Error);
    }

    void ListTable(ByteSource& source) {
        const ExportTable table = ReadExportTable(source);
        if (!IsImage(table.NotAnImage, table.Error))
            return;
        std::vector<std::size_t> rows;
        const bool finding = !Settings.Find.empty();
        if (finding) {
            for (std::size_t i = 0; i < table.Size(); ++i) {
                const ExportEntry entry = table.Entry(i);
                if (entry.Hint && Matches(entry.Name))
                    rows.push_back(i);
            }
        }
        Report.Matched = !rows.empty();
        const std::size_t count = finding ? rows.size() : table.Size();
        const auto entryAt = [&](std::size_t i) { return table.Entry(finding ? rows[i] : i); };
        if (IsJson(Settings.Format)) {
            // With --find, a file without a match shows nothing, unless it is damaged.
            if (finding && rows.empty() && table.Error.empty())
                return;
            MoreExportMembers resolved;
            if (Settings.Resolver)
                resolved = [&](const ExportEntry& entry, std::string& out) {
                    out += ", \"resolved\": ";
                    AppendResolvedJson(Resolve(table, entry), out);
                };
            BeginObject();
            AppendJsonObjectStart(In.Shown, table, Layout, Report.Output);
            ObjectOpen = true;
            for (std::size_t i = 0; i < count; ++i) {
                Unfinished = Report.Output.size();
                AppendJsonExport(entryAt(i), i == 0, Layout, Report.Output, resolved);
                Unfinished.reset();
                Spill();
            }
            EndObject(table.Error);
        } else if (!finding || !rows.empty()) {
            // Several files share one table, whose header the program writes once.
            if (!Settings.SeveralFiles)
                Report.Output += TableHeader(Settings);
            for (std::size_t i = 0; i < count; ++i) {
                const ExportEntry entry = entryAt(i);
                Unfinished = Report.Output.size();
                Report.Output += PathCell;
                AppendExportTableRow(entry, Settings.End, Report.Output, NameDecoding::Bytes);
                if (Settings.Resolver)
                    AppendResolvedColumn(table, entry);
                Unfinished.reset();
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
            AppendResolvedCell(Resolve(table, entry), Cell, NameDecoding::Bytes);
        AppendLastCell(Cell, Settings.End, Report.Output);
    }

    // Whether the name, or its demangled form, holds any --find text, ignoring case as the
    // window's Find does.
    bool Matches(std::string_view name) {
        if (MatchesText(name))
            return true;
        // Most names have no demangled form, and most C++ names cannot hold the text once
        // demangled either, told without demangling.
        if (!MayBeDecorated(name) || !MayHoldOnceDemangled(name))
            return false;
        const std::optional<std::string> demangled = DemangleBytes(name);
        return demangled && MatchesText(*demangled);
    }

    // Whether any --find text may be in the demangled form of name, told without demangling.
    bool MayHoldOnceDemangled(std::string_view name) const {
        for (const FindText& find : Settings.Find) {
            if (!find.DemangleFilter || find.DemangleFilter->MayHold(name))
                return true;
        }
        return false;
    }

    // text is in the ANSI code page. ASCII folds to ASCII, A to Z becoming a to z, and nearly
    // every name is ASCII: such a name is compared as it is, with no text made.
    bool MatchesText(std::string_view text) {
        const bool ascii = IsAscii(text);
        bool widened = false;
        for (const FindText& find : Settings.Find) {
            if (find.Ascii && ascii) {
                if (ContainsFoldedAscii(text, *find.Ascii))
                    return true;
                continue;
            }
            if (!widened) {
                AssignFromAnsi(text, Wide);
                widened = true;
            }
            if (ContainsFolded(Wide, find.Folded))
                return true;
        }
        return false;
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
    const JsonLayout Layout;
    const std::string ShownListed; // ListedPath(In.Shown)
    const std::string PathCell;    // the first cell of each row of a shared table, and its tab
    bool ObjectOpen = false;       // a JSON object is started and not yet ended
    // Where the line or export being made started in Output, to drop it when the file fails.
    std::optional<std::size_t> Unfinished;
    Text Wide;                                 // the name being compared, reused
    std::string Cell;                          // the resolved cell being made, reused
    std::optional<ForwardingImage> Forwarding; // the file, for --resolve
};

} // namespace

void AddFind(std::string_view findUtf8, ReportSettings& settings) {
    FindText find{FoldText(FromUtf8(findUtf8)), std::nullopt, std::nullopt};
    if (FoldsToAscii(find.Folded)) {
        find.Ascii = std::string(find.Folded.begin(), find.Folded.end());
        find.DemangleFilter.emplace(*find.Ascii);
    }
    settings.Find.push_back(std::move(find));
}

std::string TableHeader(const ReportSettings& settings) {
    std::string header;
    if (settings.SeveralFiles)
        header += "file\t";
    header += ExportTableHeader;
    header += LineEndText(settings.End);
    if (settings.Resolver)
        AppendLastCell(ResolvedColumnHeader, settings.End, header);
    return header;
}

std::string ListedPath(std::string_view shown, QuoteRule quotes) {
#if defined(_WIN32)
    // A Windows path cannot hold a control character, and its backslashes are separators
    // that stay as they are; each part between them is escaped as any text is.
    std::string listed;
    for (std::size_t from = 0;;) {
        const std::size_t at = shown.find('\\', from);
        AppendEscapedBytes(shown.substr(from, at - from), listed, quotes);
        if (at == std::string_view::npos)
            return listed;
        listed += '\\';
        from = at + 1;
    }
#else
    return EscapedBytes(shown, quotes);
#endif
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
