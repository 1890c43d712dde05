// The tab-separated export table, as "Copy Table" copies it and orvane-exports --table prints
// it, over an image from the PE writer that holds every kind of export.
#include "report/ExportTableText.h"
#include "common/Utf8.h"
#include "demangle/Demangle.h"
#include "enumeration/ExportTableReader.h"
#include "tests/fixtures/PeWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace orvane::testing {
namespace {

constexpr char MsvcName[] = "?Size@Widget@@QEBAHH@Z";

// In name table order, which the writer keeps: named, unnamed, forwarded by name and by
// ordinal, a gap, names with the characters that are escaped or lie beyond ASCII, and two
// decorated names.
PeRecipe EveryKind() {
    PeRecipe recipe = NamedExports({});
    recipe.OrdinalBase = 5;
    recipe.Exports = {{"Alpha", std::nullopt},
                      {std::nullopt, std::nullopt},
                      {"Tick", "kernel32.GetTickCount"},
                      {std::nullopt, "ntdll.#12"},
                      {std::nullopt, std::nullopt, true},
                      {"Tab\tand\\slash", std::nullopt},
                      {"Caf\xE9", std::nullopt},
                      {"_Start@8", std::nullopt},
                      {MsvcName, std::nullopt}};
    return recipe;
}

ExportTable ReadTable(const PeImage& image) {
    MemoryByteSource source(image.Bytes);
    ExportTable table = ReadExportTable(source);
    EXPECT_EQ(table.Error, "");
    return table;
}

std::string Address(std::uint32_t rva) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", rva);
    return text;
}

TEST(ExportTableText, HoldsEveryExportInOrdinalOrderWithEmptyCellsWhereThereIsNone) {
    const PeImage image = WritePe(EveryKind());
    const ExportTable table = ReadTable(image);
    const std::string code = Address(image.CodeRva);
    const std::optional<std::string> demangled = DemangleBytes(MsvcName);
    ASSERT_TRUE(demangled);

    EXPECT_EQ(ExportTableUtf8(table, LineEnd::Lf),
              "ordinal\thint\tname\taddress\tforwarder\tdemangled\n"
              "5\t0\tAlpha\t" +
                  code +
                  "\t\t\n"
                  "6\t\t\t" +
                  code +
                  "\t\t\n"
                  "7\t1\tTick\t\tkernel32.GetTickCount\t\n"
                  "8\t\t\t\tntdll.#12\t\n"
                  "10\t2\tTab\\tand\\\\slash\t" +
                  code +
                  "\t\t\n"
                  "11\t3\tCaf\xC3\xA9\t" +
                  code +
                  "\t\t\n"
                  "12\t4\t_Start@8\t" +
                  code +
                  "\t\tStart (8 bytes of arguments)\n"
                  "13\t5\t" +
                  MsvcName + "\t" + code + "\t\t" + *demangled + "\n");
}

TEST(ExportTableText, EndsEveryLineWithTheLineEndAskedFor) {
    const ExportTable table = ReadTable(WritePe(EveryKind()));
    std::string crlf;
    for (const char c : ExportTableUtf8(table, LineEnd::Lf)) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    EXPECT_EQ(ExportTableUtf8(table, LineEnd::CrLf), crlf);
#if defined(_WIN32)
    EXPECT_EQ(PlatformLineEnd, LineEnd::CrLf);
#else
    EXPECT_EQ(PlatformLineEnd, LineEnd::Lf);
#endif
}

TEST(ExportTableText, RowsOneAtATimeMakeTheWholeTable) {
    const ExportTable table = ReadTable(WritePe(EveryKind()));
    std::string pieces = "already there\n";
    AppendExportTableHeader(LineEnd::Lf, pieces);
    for (std::size_t i = 0; i < table.Size(); ++i)
        AppendExportTableRow(table.Entry(i), LineEnd::Lf, pieces);
    EXPECT_EQ(pieces, "already there\n" + ExportTableUtf8(table, LineEnd::Lf));
}

// The windows decode a name from the ANSI code page, as they show it; the command line writes
// its bytes, a byte that is no UTF-8 as \xHH. Both escape what could act on a terminal.
TEST(ExportTableText, DecodesTheNamesAsTheCallerAsks) {
    const PeImage image =
        WritePe(NamedExports({"Caf\xE9", "Caf\xC3\xA9", "Say\"\x1B[2J", "Caf\xC2\x9B"}));
    const ExportTable table = ReadTable(image);
    const std::string code = Address(image.CodeRva);
    const auto row = [&](int ordinal, const std::string& name) {
        return std::to_string(ordinal) + "\t" + std::to_string(ordinal - 1) + "\t" + name + "\t" +
               code + "\t\t\n";
    };
    const std::string header = "ordinal\thint\tname\taddress\tforwarder\tdemangled\n";
    EXPECT_EQ(ExportTableUtf8(table, LineEnd::Lf, NameDecoding::Bytes),
              header + row(1, "Caf\\xE9") + row(2, "Caf\xC3\xA9") + row(3, "Say\\x22\\x1B[2J") +
                  row(4, "Caf\\u{009B}"));
    // On POSIX the ANSI code page is UTF-8, and a byte that is no UTF-8 reads as Windows-1252.
#if !defined(_WIN32)
    EXPECT_EQ(ExportTableUtf8(table, LineEnd::Lf, NameDecoding::Ansi),
              header + row(1, "Caf\xC3\xA9") + row(2, "Caf\xC3\xA9") + row(3, "Say\\x22\\x1B[2J") +
                  row(4, "Caf\\u{009B}"));
    EXPECT_EQ(ExportTableUtf8(table, LineEnd::Lf),
              ExportTableUtf8(table, LineEnd::Lf, NameDecoding::Ansi));
#endif
}

TEST(ExportTableText, AnImageWithoutExportsIsTheHeaderAlone) {
    PeRecipe recipe = NamedExports({});
    recipe.WithExportDirectory = false;
    EXPECT_EQ(ExportTableUtf8(ReadTable(WritePe(recipe)), LineEnd::CrLf),
              "ordinal\thint\tname\taddress\tforwarder\tdemangled\r\n");
}

} // namespace
} // namespace orvane::testing
