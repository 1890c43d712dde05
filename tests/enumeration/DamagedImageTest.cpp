// Images from our own writer, sound and damaged, through the whole run: the names reported,
// then the error, if any. Each row states what it expects exactly.
#include "enumeration/ApiEnumeration.h"
#include "enumeration/ExportNameWalk.h"
#include "enumeration/ExportTableReader.h"
#include "enumeration/ImageFile.h"
#include "tests/enumeration/EnumerationRun.h"
#include "tests/fixtures/PeWriter.h"
#include "tests/fixtures/ScratchDir.h"
#include "tests/fixtures/WriteFile.h"

#include "tests/support/NamedRow.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace orvane::testing {
namespace {

struct ImageCase : NamedRow {
    std::function<PeImage()> Make;
    std::vector<Text> Names;
    // The description of RaisedError 12345 from "File APIs", or none when the run succeeds.
    std::optional<Text> Error;
};

// The writer's image of these names with one change made to it.
std::function<PeImage()> Damaged(PeRecipe recipe, std::function<void(PeImage&)> damage) {
    return [recipe = std::move(recipe), damage = std::move(damage)] {
        PeImage image = WritePe(recipe);
        damage(image);
        return image;
    };
}
std::function<PeImage()> Sound(PeRecipe recipe) {
    return Damaged(std::move(recipe), [](PeImage&) {});
}
std::function<PeImage()> Raw(std::vector<std::uint8_t> bytes) {
    return [bytes = std::move(bytes)] {
        PeImage image;
        image.Bytes = bytes;
        return image;
    };
}

const PeRecipe Abc = NamedExports({"Alpha", "Beta", "Gamma"});
const PeRecipe Abc64 = NamedExports({"Alpha", "Beta", "Gamma"}, true);
const PeRecipe Five = NamedExports({"N1", "N2", "N3", "N4", "N5"});

PeRecipe WithMachine(PeRecipe recipe, std::uint16_t machine, int leadingSections) {
    recipe.Machine = machine;
    recipe.LeadingSections = leadingSections;
    return recipe;
}
PeRecipe WithoutExports(bool pe32Plus) {
    PeRecipe recipe = NamedExports({}, pe32Plus);
    recipe.WithExportDirectory = false;
    return recipe;
}
PeRecipe Mixed() {
    PeRecipe recipe;
    recipe.Exports = {{std::nullopt, std::nullopt},
                      {"Local", std::nullopt},
                      {"Tick", "kernel32.GetTickCount"},
                      {std::nullopt, "ntdll.RtlZeroMemory"}};
    return recipe;
}

// Names laid out in another order than the table's: the table's order wins.
void SwapFirstAndThird(PeImage& image) {
    const std::uint32_t first = image.Get32(image.NamePointerTableOffset);
    image.SetNameRva(0, image.Get32(image.NamePointerTableOffset + 8));
    image.SetNameRva(2, first);
}

// Many names, read with an export directory size of 0: the tables and names then lie outside
// what the size announces and are read piece by piece.
std::vector<std::string> ManyNames() {
    std::vector<std::string> names;
    for (int i = 0; i < 20000; ++i)
        names.push_back("Name" + std::to_string(100000 + i));
    return names;
}

// Names of every length up to 40 bytes, ASCII or with one byte above 0x7F at the start, the
// end or either side of a 16-byte step: each must read as the ANSI conversion reads it alone.
std::vector<std::string> NamesAcrossWideningSteps() {
    std::vector<std::string> names;
    for (std::size_t length = 1; length <= 40; ++length) {
        names.push_back(std::string(length, 'a'));
        for (const std::size_t at :
             {std::size_t(0), length - 1, std::size_t(15), std::size_t(16)}) {
            if (at >= length)
                continue;
            std::string name(length, 'b');
            name[at] = '\xE9';
            names.push_back(name);
        }
        names.push_back(std::string(length > 1 ? length - 1 : 0, 'c') + "\xC3\xA9");
    }
    return names;
}

const std::vector<Text> AlphaBetaGamma = {u"Alpha", u"Beta", u"Gamma"};

const Text NotPe = u"The file is not a PE image: ";
const Text Damage = u"The export data is damaged: ";

const std::vector<ImageCase>& Cases() {
    static const std::vector<ImageCase> cases = {
        // Sound images.
        {"Pe32", Sound(Abc), AlphaBetaGamma, std::nullopt},
        {"Pe32Plus", Sound(Abc64), AlphaBetaGamma, std::nullopt},
        {"UnsortedTableKeepsItsOrder",
         Sound(NamedExports({"zeta", "Alpha", "mid", "Alpha"})),
         {u"zeta", u"Alpha", u"mid", u"Alpha"},
         std::nullopt},
        {"EmptyNameInsideGivesAnEmptyEvent",
         Sound(NamedExports({"A", "", "B"})),
         {u"A", u"", u"B"},
         std::nullopt},
        {"EmptyNamesAtTheEndGiveNoEvent",
         Sound(NamedExports({"A", "B", "", ""})),
         {u"A", u"B"},
         std::nullopt},
        {"OnlyEmptyNamesGiveNoEvent", Sound(NamedExports({"", ""})), {}, std::nullopt},
        {"NamesAreBytesInTheAnsiCodePage",
         Sound(NamedExports({"caf\xC3\xA9", "x\x80y"})),
#ifdef _WIN32
         // Windows-1252, the code page of the locale that the Windows test run sets.
         {u"caf\u00C3\u00A9", u"x\u20ACy"},
#else
         {u"caf\u00E9", u"x\u20ACy"},
#endif
         std::nullopt},
        {"NamesOfEveryLengthReadAsTheAnsiConversion",
         Sound(NamedExports(NamesAcrossWideningSteps())), Texts(NamesAcrossWideningSteps()),
         std::nullopt},
        {"OrdinalOnlyAndForwardedExports", Sound(Mixed()), {u"Local", u"Tick"}, std::nullopt},
        {"NoExportDirectoryPe32", Sound(WithoutExports(false)), {}, std::nullopt},
        {"NoExportDirectoryPe32Plus", Sound(WithoutExports(true)), {}, std::nullopt},
        {"ExportDirectoryAddressZero",
         Damaged(Abc, [](PeImage& i) { i.SetExportDirectory(0, 40); }),
         {},
         std::nullopt},
        {"NoDataDirectories",
         Damaged(Abc, [](PeImage& i) { i.SetNumberOfRvaAndSizes(0); }),
         {},
         std::nullopt},
        {"ExportDataInTheHeaders", Sound(InHeaders(Abc)), AlphaBetaGamma, std::nullopt},
        {"ArmMachineWithSeveralSections", Sound(WithMachine(Abc64, MachineArm64, 3)),
         AlphaBetaGamma, std::nullopt},
        // The optional header lies at its fixed place whatever SizeOfOptionalHeader says.
        {"OptionalHeaderSizeZeroPe32", Sound(OptionalHeaderSizeZero(Abc)), AlphaBetaGamma,
         std::nullopt},
        {"OptionalHeaderSizeZeroPe32Plus", Sound(OptionalHeaderSizeZero(Abc64)), AlphaBetaGamma,
         std::nullopt},
        // Header bytes past the end of the file read as zeros, as in the mapped image.
        {"HeadersCutShortByTheEndOfTheFilePe32", Sound(HeadersCutShort(Abc)), AlphaBetaGamma,
         std::nullopt},
        {"HeadersCutShortByTheEndOfTheFilePe32Plus", Sound(HeadersCutShort(Abc64)), AlphaBetaGamma,
         std::nullopt},
        // Aligned below the page size, the image is mapped as the file lies, past SizeOfHeaders.
        {"TwoByteAlignedTinyImagePe32", Sound(TwoByteAligned(Abc)), AlphaBetaGamma, std::nullopt},
        {"TwoByteAlignedTinyImagePe32Plus", Sound(TwoByteAligned(Abc64)), AlphaBetaGamma,
         std::nullopt},
        // Only the entries that NumberOfRvaAndSizes counts are data directories.
        {"ExportEntryBeyondNumberOfRvaAndSizes",
         Damaged(HeadersCutShort(Abc), [](PeImage& i) { i.SetNumberOfRvaAndSizes(0); }),
         {},
         std::nullopt},

        {"TableOrderUnlikeTheLayout",
         Damaged(Five, SwapFirstAndThird),
         {u"N3", u"N2", u"N1", u"N4", u"N5"},
         std::nullopt},
        // The table skips the bytes between two names: they are no name of their own.
        {"BytesBetweenNamesAreNotReported",
         Damaged(NamedExports({"A", "", "x", "B"}),
                 [](PeImage& i) {
                     i.SetNumberOfNames(2);
                     i.SetNameRva(1, i.ExportRva(i.NameOffsets[3]));
                 }),
         {u"A", u"B"},
         std::nullopt},
        // In table order and in one section, but a name starts inside the one before it.
        {"NameStartsInsideTheOneBefore",
         Damaged(Five, [](PeImage& i) { i.SetNameRva(1, i.Get32(i.NamePointerTableOffset) + 1); }),
         {u"N1", u"1", u"N3", u"N4", u"N5"},
         std::nullopt},
        {"TwoEntriesShareOneName",
         Damaged(Five, [](PeImage& i) { i.SetNameRva(1, i.Get32(i.NamePointerTableOffset + 16)); }),
         {u"N1", u"N5", u"N3", u"N4", u"N5"},
         std::nullopt},
        {"NameInTheHeaderRegion",
         Damaged(Five,
                 [](PeImage& i) {
                     i.PutText(0x40, std::string("FromHeaders\0", 12));
                     i.SetNameRva(1, 0x40);
                 }),
         {u"N1", u"FromHeaders", u"N3", u"N4", u"N5"},
         std::nullopt},
        {"ExportDirectorySizeZeroWithManyNames",
         Damaged(NamedExports(ManyNames()),
                 [](PeImage& i) { i.SetExportDirectory(i.ExportDataRva, 0); }),
         Texts(ManyNames()), std::nullopt},

        // No PE image: an error before any event.
        {"EmptyFile", Raw({}), {}, NotPe + u"it does not start with \"MZ\"."},
        {"OnlyMz",
         Raw({'M', 'Z'}),
         {},
         NotPe + u"it is 2 bytes long, too short for the MS-DOS header of 64 bytes."},
        {"BadMzSignature",
         Damaged(Abc, [](PeImage& i) { i.SetMzSignature(0x4D5A); }),
         {},
         NotPe + u"it does not start with \"MZ\"."},
        {"PeHeaderOffsetOutsideTheFile",
         Damaged(Abc, [](PeImage& i) { i.SetLfanew(0x10000); }),
         {},
         NotPe + u"the PE header offset 0x10000 lies outside the file."},
        {"PeHeaderOffsetWraps",
         Damaged(Abc, [](PeImage& i) { i.SetLfanew(0xFFFFFFFF); }),
         {},
         NotPe + u"the PE header offset 0xFFFFFFFF lies outside the file."},
        {"BadPeSignature",
         Damaged(Abc, [](PeImage& i) { i.SetPeSignature(0x00004550 + 1); }),
         {},
         NotPe + u"there is no \"PE\" signature at the PE header offset 0x80."},
        {"BadOptionalHeaderMagic",
         Damaged(Abc, [](PeImage& i) { i.SetOptionalHeaderMagic(0x107); }),
         {},
         NotPe + u"the optional header magic 0x0107 is neither PE32 nor PE32+."},
        {"TruncatedBeforeTheOptionalHeaderMagic",
         Damaged(Abc, [](PeImage& i) { i.Truncate(i.OptionalHeaderOffset + 1); }),
         {},
         NotPe + u"the optional header lies outside the file."},
        // The rest of the optional header reads as zeros; the section table is not there.
        {"TruncatedInTheOptionalHeader",
         Damaged(Abc, [](PeImage& i) { i.Truncate(i.OptionalHeaderOffset + 10); }),
         {},
         NotPe + u"the section table of 2 sections lies outside the file."},
        {"SectionTableTruncated",
         Damaged(Abc, [](PeImage& i) { i.Truncate(i.SectionTableOffset + 20); }),
         {},
         NotPe + u"the section table of 2 sections lies outside the file."},
        // SizeOfOptionalHeader places the section table only.
        {"OptionalHeaderSizeBeyondTheFile",
         Damaged(Abc, [](PeImage& i) { i.SetSizeOfOptionalHeader(0xFFFF); }),
         {},
         NotPe + u"the section table of 2 sections lies outside the file."},
        // The section table then starts inside the data directories: none of its sections holds
        // the export directory.
        {"OptionalHeaderSizeTooSmallForTheDirectory",
         Damaged(Abc64, [](PeImage& i) { i.SetSizeOfOptionalHeader(112); }),
         {},
         Damage + u"the export directory lies outside the file."},
        {"OptionalHeaderTooShortForPe32",
         Damaged(Abc, [](PeImage& i) { i.SetSizeOfOptionalHeader(64); }),
         {},
         Damage + u"the export directory lies outside the file."},
        {"SectionCountBeyondTheFile",
         Damaged(Abc, [](PeImage& i) { i.SetNumberOfSections(0xFFFF); }),
         {},
         NotPe + u"the section table of 65535 sections lies outside the file."},

        // Damaged export data: the names before the damage, then the error.
        {"ExportDirectoryOutsideTheImage",
         Damaged(Abc, [](PeImage& i) { i.SetExportDirectory(i.RvaBeyondImage(), 40); }),
         {},
         Damage + u"the export directory lies outside the file."},
        {"ExportDirectoryTruncated",
         Damaged(Abc, [](PeImage& i) { i.Truncate(i.ExportDirectoryOffset + 20); }),
         {},
         Damage + u"the export directory lies outside the file."},
        {"NameTableOutsideTheImage",
         Damaged(Abc, [](PeImage& i) { i.SetAddressOfNames(i.RvaBeyondImage()); }),
         {},
         Damage + u"the name table of 3 entries lies outside the file."},
        {"NameCountBeyondTheFile",
         Damaged(Abc, [](PeImage& i) { i.SetNumberOfNames(0x7FFFFFFF); }),
         {},
         Damage + u"the name table of 2147483647 entries does not fit in the file."},
        {"NameTableCutByTheEndOfTheFile",
         Damaged(Five, [](PeImage& i) { i.Truncate(i.NamePointerTableOffset + 10); }),
         {},
         Damage + u"the name table of 5 entries does not fit in the file."},
        {"NameOutsideTheImageInTheMiddle",
         Damaged(Five, [](PeImage& i) { i.SetNameRva(2, i.RvaBeyondImage()); }),
         {u"N1", u"N2"},
         Damage + u"export name 3 of 5 lies outside the file."},
        {"NameAddressWraps",
         Damaged(Five, [](PeImage& i) { i.SetNameRva(0, 0xFFFFFFFF); }),
         {},
         Damage + u"export name 1 of 5 lies outside the file."},
        {"NameAddressInNoSection",
         Damaged(Five, [](PeImage& i) { i.SetNameRva(3, 0x800); }),
         {u"N1", u"N2", u"N3"},
         Damage + u"export name 4 of 5 lies outside the file."},
        {"NameCutByTheEndOfTheFile",
         Damaged(Five, [](PeImage& i) { i.Truncate(i.NameOffsets[3] + 1); }),
         {u"N1", u"N2", u"N3"},
         Damage + u"export name 4 of 5 has no terminating NUL before the end of the file."},
        {"LastNameWithoutNul",
         Damaged(Five, [](PeImage& i) { i.CutLastNameNul(); }),
         {u"N1", u"N2", u"N3", u"N4"},
         Damage + u"export name 5 of 5 has no terminating NUL before the end of the file."},
        {"Pe32PlusNameOutsideTheImage",
         Damaged(Abc64, [](PeImage& i) { i.SetNameRva(1, i.RvaBeyondImage()); }),
         {u"Alpha"},
         Damage + u"export name 2 of 3 lies outside the file."},
    };
    return cases;
}

class DamagedImageTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(DamagedImageTest, ReportsTheReadablePartThenThePreciseError) {
    const ImageCase& row = GetParam();
    ScratchDir scratch;
    const auto path = scratch / "image.dll";
    WriteFile(path, row.Make().Bytes);

    const std::size_t descriptors = OpenDescriptorCount();
    const EnumerationOutcome outcome = EnumerateFile(path);
    EXPECT_EQ(OpenDescriptorCount(), descriptors) << "the file was left open";

    EXPECT_EQ(outcome.Names, row.Names);
    if (!row.Error) {
        EXPECT_FALSE(outcome.Error) << outcome.Error->what();
        return;
    }
    ASSERT_TRUE(outcome.Error);
    EXPECT_EQ(outcome.Error->Number, 12345);
    EXPECT_EQ(outcome.Error->Source, u"File APIs");
    EXPECT_EQ(outcome.Error->Description, *row.Error);
}

INSTANTIATE_TEST_SUITE_P(Images, DamagedImageTest, ::testing::ValuesIn(Cases()), RowName);

// A name table whose entries all point at one long name: a small file whose names fill the
// block to its cap and one byte beyond. The events are counted, not kept: the names alone
// would take 128 MiB as texts.
struct CapCase : NamedRow {
    std::size_t NameLength;
    std::size_t Events;
    std::optional<Text> Error;
};

class ExportNameBlockCapTest : public ::testing::TestWithParam<CapCase> {};

TEST_P(ExportNameBlockCapTest, NamesUpToTheCapComeThenTheError) {
    constexpr std::size_t entries = 64; // 64 names of 1 MiB with their NULs: 64 MiB
    ScratchDir scratch;
    const auto path = scratch / "repeated.dll";
    WriteFile(path, WriteRepeatedNameImage(entries, GetParam().NameLength).Bytes);
    ASSERT_LT(std::filesystem::file_size(path), 2 * GetParam().NameLength);

    ApiEnumeration enumeration;
    std::size_t events = 0;
    bool allWhole = true;
    enumeration.GotAPI = [&](Text& Name, Bool16&) {
        ++events;
        allWhole = allWhole && Name == Text(GetParam().NameLength, u'N');
    };
    Text name = PathText(path);
    std::optional<RaisedError> error;
    try {
        enumeration.EnumAPIs(name);
    } catch (const RaisedError& raised) {
        error = raised;
    }
    EXPECT_EQ(events, GetParam().Events);
    EXPECT_TRUE(allWhole);
    ASSERT_EQ(error.has_value(), GetParam().Error.has_value());
    if (error) {
        EXPECT_EQ(error->Number, 12345);
        EXPECT_EQ(error->Description, *GetParam().Error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExportNameBlockCapTest,
    ::testing::Values(CapCase{{"ExactlyTheCap"}, (std::size_t(1) << 20) - 1, 64, std::nullopt},
                      CapCase{{"JustOverTheCapAtTheLastName"},
                              std::size_t(1) << 20,
                              63,
                              u"The export data is damaged: the export names exceed the 64 MiB "
                              u"limit at export name 64 of 64."}),
    RowName);

// Regression: a DLL that Windows loads, whose SizeOfOptionalHeader is 0 (it has no sections,
// so nothing follows the file header) and whose file ends inside the optional header, right
// after the export directory's entry, was called no PE image ("the optional header magic 0x0000
// is neither PE32 nor PE32+"). Its export data lies between the MS-DOS header and the PE header:
// one name, "Tiny", ordinal 1.
TEST(TinyImageTest, OptionalHeaderOfSizeZeroWasCalledNoPeImage) {
    static constexpr std::uint8_t bytes[] = {
        0x4D, 0x5A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0xC3, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x90, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x74, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00,
        0x00, 0x00, 0x68, 0x00, 0x00, 0x00, 0x6C, 0x00, 0x00, 0x00, 0x70, 0x00, 0x00, 0x00, 0x10,
        0x00, 0x00, 0x00, 0x8B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x72, 0x65, 0x67, 0x72,
        0x65, 0x73, 0x73, 0x69, 0x6F, 0x6E, 0x2D, 0x66, 0x69, 0x78, 0x74, 0x75, 0x72, 0x65, 0x2E,
        0x64, 0x6C, 0x6C, 0x00, 0x54, 0x69, 0x6E, 0x79, 0x00, 0x50, 0x45, 0x00, 0x00, 0x4C, 0x01,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x02, 0x21, 0x0B, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x10, 0x04, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x06, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x88,
        0x01, 0x00, 0x00, 0x88, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x10, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x10, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x50, 0x00,
        0x00, 0x00};
    ScratchDir scratch;
    const auto path = scratch / "tiny.dll";
    WriteFile(path, bytes);

    const EnumerationOutcome outcome = EnumerateFile(path);
    EXPECT_FALSE(outcome.Error) << outcome.Error->what();
    EXPECT_EQ(outcome.Names, std::vector<Text>{u"Tiny"});

    const ExportTable table = ReadExportTable(PathText(path));
    EXPECT_EQ(table.Error, "");
    ASSERT_EQ(table.Size(), 1u);
    EXPECT_EQ(table.Entry(0), (ExportEntry{1, 0, "Tiny", 0x10, std::nullopt}));
    EXPECT_EQ(table.Facts().DllName, "regression-fixture.dll");
}

// Another program may shorten the file after it was opened; the reads past the new end fail.
TEST(ShortenedFileTest, ReadsPastTheNewEndGiveAnError) {
    ScratchDir scratch;
    const auto path = scratch / "shortened.dll";
    const PeImage image = WritePe(Five);
    WriteFile(path, image.Bytes);
    auto file = ImageFile::Open(PathText(path));
    ASSERT_TRUE(file);
    std::filesystem::resize_file(path, image.NamePointerTableOffset);

    const ExportNameBlock block = ReadExportNameBlock(*file);
    EXPECT_EQ(block.Names(), "");
    EXPECT_EQ(block.Error, "The file could not be read: it became shorter while it was read.");
}

} // namespace
} // namespace orvane::testing
