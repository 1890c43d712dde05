// libFuzzer target: any bytes through the export-name reader and the export table reader, which
// must neither crash nor throw, and must keep their results' shape and caps; where the name
// reader succeeds, the table reader must give the same names in the same order or report
// damage. Then the same bytes read as a block of names, each widened as the events see it,
// which must equal the plain ANSI conversion.
#include "common/AnsiCodePage.h"
#include "enumeration/ByteSource.h"
#include "enumeration/ExportNameWalk.h"
#include "enumeration/ExportTableReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "export reader invariant broken: %s\n", what);
    std::abort();
}

void CheckBlock(const orvane::ExportNameBlock& block) {
    const std::string_view names = block.Names();
    if (names.size() > orvane::MaxExportNameBlockBytes)
        Fail("the block exceeds its cap");
    if (!names.empty() && names.back() != '\0')
        Fail("the last name has no NUL");
    if (block.NotAnImage && !names.empty())
        Fail("no PE image, yet names");
    if (block.NotAnImage && block.Error.empty())
        Fail("no PE image, yet no error");
    if (block.Error.find('\n') != std::string::npos)
        Fail("the error takes more than one line");
}

std::vector<std::string_view> ReportedNames(std::string_view block) {
    std::vector<std::string_view> names;
    orvane::ForEachReportedName(block, [&names](std::string_view name) {
        names.push_back(name);
        return true;
    });
    if (names.size() != orvane::ReportedNameCount(block))
        Fail("the count of reported names differs from the names visited");
    return names;
}

void CheckTable(const orvane::ExportTable& table, const orvane::ExportNameBlock& block,
                std::size_t size) {
    if (table.NotAnImage != block.NotAnImage)
        Fail("one reader calls the file no PE image, the other does not");
    if (table.NotAnImage && (table.Error != block.Error || table.Size() != 0))
        Fail("no PE image, yet another error or exports");
    if (table.Error.find('\n') != std::string::npos)
        Fail("the table's error takes more than one line");
    // Every export takes an address table entry of 4 bytes, or a name table entry of 4 and an
    // ordinal table entry of 2.
    if (table.Size() > size / 2)
        Fail("more exports than the file can hold");

    // The table holds every name of the table, the empty ones at its end too; the events stop
    // before those.
    const std::vector<std::string_view> names = ReportedNames(block.Names());
    if (table.ReportedNameCount() > names.size())
        Fail("the table has more names than the name reader");
    for (std::uint32_t hint = 0; hint < table.NameCount(); ++hint) {
        const auto entry = table.Named(hint);
        const std::string_view name = hint < names.size() ? names[hint] : std::string_view();
        if (!entry || entry->Hint != hint || entry->Name != name || entry->Rva == 0)
            Fail("a named export differs from the name reader's name");
    }
    if (block.Error.empty() && table.Error.empty() && table.ReportedNameCount() != names.size())
        Fail("the name reader succeeds, the table reader leaves names out without damage");

    const orvane::ImageFacts& facts = table.Facts();
    std::size_t named = 0, unnamed = 0, forwarded = 0;
    std::optional<std::uint64_t> firstUnnamed;
    for (std::size_t index = 0; index < table.Size(); ++index) {
        const orvane::ExportEntry entry = table.Entry(index);
        if (entry.Rva == 0)
            Fail("an address of 0 is no export");
        if (index != 0) {
            const orvane::ExportEntry before = table.Entry(index - 1);
            if (before.Ordinal > entry.Ordinal ||
                (before.Ordinal == entry.Ordinal &&
                 (!before.Hint || !entry.Hint || *before.Hint >= *entry.Hint)))
                Fail("the exports are not in ordinal order, then name table order");
        }
        if (entry.Hint) {
            ++named;
            if (table.Named(*entry.Hint) != entry)
                Fail("an export differs from the one of its name");
        } else {
            ++unnamed;
            if (!entry.Name.empty())
                Fail("an export without a name has one");
            if (!firstUnnamed)
                firstUnnamed = entry.Ordinal;
        }
        forwarded += entry.Forwarder ? 1u : 0u;
    }
    if (named != table.NameCount() || named != facts.NamedExports ||
        unnamed != facts.OrdinalOnlyExports || forwarded != facts.ForwardedExports ||
        firstUnnamed != facts.FirstOrdinalOnly)
        Fail("the counts differ from the exports");
}

void CheckWidening(std::string_view block) {
    orvane::Text name = u"left over from a longer name before";
    while (!block.empty()) {
        const std::size_t length = orvane::WidenNextName(block, name);
        const std::size_t expected = std::min(block.find('\0'), block.size());
        if (length != expected)
            Fail("the name's length is not where its NUL is");
        if (name != orvane::FromAnsi(block.substr(0, length)))
            Fail("the widened name differs from the ANSI conversion");
        block.remove_prefix(length < block.size() ? length + 1 : block.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orvane::MemoryByteSource source(std::span<const std::uint8_t>(data, size));
    try {
        const orvane::ExportNameBlock block = orvane::ReadExportNameBlock(source);
        CheckBlock(block);
        CheckTable(orvane::ReadExportTable(source), block, size);
        CheckWidening(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (...) {
        Fail("an exception escaped");
    }
    return 0;
}
