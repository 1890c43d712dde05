// The readers' paths for files far larger than any test should write: a byte source that
// reports a huge size and makes its bytes up as they are read. It holds a small image from our
// writer whose export section is stretched over 4 GiB of the file, so that the name pointer
// table, the ordinal table and the names can lie anywhere in it.
#include "enumeration/ByteSource.h"
#include "enumeration/ExportNameWalk.h"
#include "enumeration/ExportTableReader.h"
#include "tests/enumeration/ExportRows.h"
#include "tests/fixtures/PeWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

constexpr std::uint64_t MiB = std::uint64_t(1) << 20;

class HugeByteSource final : public ByteSource {
public:
    // Fills out with the bytes of [offset, offset + out's size) that the region holds.
    using Fill = std::function<void(std::uint64_t offset, std::uint8_t* out, std::size_t count)>;

    std::uint64_t Size() const override { return std::uint64_t(1) << 40; }

    bool ReadAt(std::uint64_t offset, void* out, std::size_t count) override {
        auto* bytes = static_cast<std::uint8_t*>(out);
        // The filler repeated to 64 KiB or more, copied in long runs.
        std::string runs = Filler;
        while (runs.size() < 65536)
            runs += runs;
        for (std::size_t i = 0; i < count;) {
            const std::size_t at = std::size_t((offset + i) % Filler.size());
            const std::size_t run = std::min(count - i, runs.size() - at);
            std::memcpy(bytes + i, runs.data() + at, run);
            i += run;
        }
        for (const Region& region : Regions) {
            const std::uint64_t first = std::max(offset, region.Start);
            const std::uint64_t end = std::min(offset + count, region.Start + region.Length);
            if (first < end)
                region.Bytes(first, bytes + (first - offset), std::size_t(end - first));
        }
        LargestRead = std::max<std::uint64_t>(LargestRead, count);
        BytesRead += count;
        return true;
    }

    void Add(std::uint64_t start, std::uint64_t length, Fill bytes) {
        Regions.push_back({start, length, std::move(bytes)});
    }

    // Repeated over every byte that no region holds.
    std::string Filler = std::string(1, '\0');
    std::uint64_t LargestRead = 0;
    std::uint64_t BytesRead = 0;

private:
    struct Region {
        std::uint64_t Start;
        std::uint64_t Length;
        Fill Bytes;
    };
    std::vector<Region> Regions;
};

// The addresses of the stretched export section and where they lie in the file.
constexpr std::uint32_t NameTableRva = 0x10000000;
constexpr std::uint32_t OrdinalTableRva = 0x20000000;
constexpr std::uint32_t NamesRva = 0x30000000;

class HugeImage {
public:
    // The name pointer table has `names` entries; entry i holds nameRva(i). Every name refers
    // to the image's one address table slot.
    HugeImage(std::uint32_t names, std::function<std::uint32_t(std::uint32_t)> nameRva)
        : Image(WritePe(NamedExports({"Seed"}))) {
        const std::size_t section = Image.SectionTableOffset + 40; // the export section
        Image.Put32(section + 8, 0xF0000000);                      // VirtualSize
        Image.Put32(section + 16, 0xF0000000);                     // SizeOfRawData
        Image.SetNumberOfNames(names);
        Image.SetAddressOfNames(NameTableRva);
        Image.SetAddressOfNameOrdinals(OrdinalTableRva);
        const std::vector<std::uint8_t> head = Image.Bytes;
        Source.Add(0, head.size(), [head](std::uint64_t offset, std::uint8_t* out, std::size_t n) {
            std::memcpy(out, head.data() + offset, n);
        });
        const std::uint64_t table = Offset(NameTableRva);
        Source.Add(table, std::uint64_t(names) * 4,
                   [table, nameRva](std::uint64_t offset, std::uint8_t* out, std::size_t count) {
                       // Entry by entry; the read may start or end inside one.
                       for (std::uint64_t at = offset - table; at < offset - table + count;) {
                           const std::uint32_t rva = nameRva(std::uint32_t(at / 4));
                           for (std::uint64_t byte = at % 4;
                                byte < 4 && at < offset - table + count; ++byte, ++at)
                               out[at - (offset - table)] = std::uint8_t(rva >> (8 * byte));
                       }
                   });
        Source.Add(Offset(OrdinalTableRva), std::uint64_t(names) * 2,
                   [](std::uint64_t, std::uint8_t* out, std::size_t n) { std::memset(out, 0, n); });
    }

    // The file offset of an address in the export section.
    std::uint64_t Offset(std::uint32_t rva) const {
        return rva - Image.ExportDataRva + std::uint64_t(Image.ExportDataOffset);
    }

    // Puts text at the file offset of rva.
    void PutText(std::uint32_t rva, const std::string& text) {
        Source.Add(Offset(rva), text.size(),
                   [text, start = Offset(rva)](std::uint64_t offset, std::uint8_t* out,
                                               std::size_t count) {
                       std::memcpy(out, text.data() + (offset - start), count);
                   });
    }

    PeImage Image;
    HugeByteSource Source;
};

// The names of a block, one per NUL.
std::vector<std::string> Split(std::string_view block) {
    std::vector<std::string> names;
    for (std::size_t end; (end = block.find('\0')) != std::string_view::npos;) {
        names.emplace_back(block.substr(0, end));
        block.remove_prefix(end + 1);
    }
    return names;
}

TEST(HugeSourceTest, ANameTableTooBigToReadWholeIsReadInChunks) {
    constexpr std::uint32_t names = (16 << 20) / 4 + 1; // one entry beyond the whole-table limit
    HugeImage huge(names, [](std::uint32_t index) { return NamesRva + (index % 3) * 8; });
    for (std::uint32_t i = 0; i < 3; ++i)
        huge.PutText(NamesRva + i * 8, std::string("Name") + char('0' + i) + '\0');

    const ExportNameBlock block = ReadExportNameBlock(huge.Source);
    EXPECT_EQ(block.Error, "");
    // Each name and its NUL take 6 bytes: the block is the three names over and over.
    std::string_view rest = block.Names();
    ASSERT_EQ(rest.size(), std::size_t(names) * 6);
    for (std::uint32_t i = 0; i < names; ++i, rest.remove_prefix(6))
        ASSERT_EQ(rest.substr(0, 6), std::string("Name") + char('0' + i % 3) + '\0')
            << "entry " << i;
    // The table came a chunk at a time, never in one read.
    EXPECT_LT(huge.Source.LargestRead, std::uint64_t(names) * 4);

    const ExportTable table = ReadExportTable(huge.Source);
    EXPECT_EQ(table.Error, "");
    ASSERT_EQ(table.NameCount(), names);
    EXPECT_EQ(table.Named(names - 1)->Name, "Name" + std::to_string((names - 1) % 3));
    EXPECT_EQ(table.Named(names - 1)->Ordinal, 1u);
}

TEST(HugeSourceTest, NamesSpreadWiderThanTheSpanAreReadOneByOne) {
    // 100 MiB apart: no span of 65 MiB holds two of them.
    const std::vector<std::string> names = {"First", "Second", "Third"};
    const auto rva = [](std::uint32_t index) {
        return NamesRva + index * std::uint32_t(100 * MiB);
    };
    HugeImage huge(3, rva);
    for (std::uint32_t i = 0; i < 3; ++i)
        huge.PutText(rva(i), names[i] + '\0');

    const ExportNameBlock block = ReadExportNameBlock(huge.Source);
    EXPECT_EQ(block.Error, "");
    EXPECT_EQ(Split(block.Names()), names);
    EXPECT_LE(huge.Source.LargestRead, 64 * 1024u) << "a span over the names was read";

    const ExportTable table = ReadExportTable(huge.Source);
    EXPECT_EQ(table.Error, "");
    EXPECT_EQ(NamesByHint(table), names);
}

TEST(HugeSourceTest, NamesScatteredBeyondTheReadLimitStopWithAnError) {
    // Names 8 KiB apart, each read on its own in 4 KiB: the 256 MiB limit holds 65,536 of them.
    constexpr std::uint32_t names = 70000;
    HugeImage huge(names, [](std::uint32_t index) { return NamesRva + index * 8192; });
    huge.Source.Filler = std::string("N\0", 2); // a name "N" at every even offset

    const std::string error = "The export data is damaged: the export names are spread too "
                              "widely to be read within the 256 MiB limit at export name 65537 "
                              "of 70000.";
    const ExportNameBlock block = ReadExportNameBlock(huge.Source);
    EXPECT_EQ(block.Error, error);
    std::string expected;
    for (int i = 0; i < 65536; ++i)
        expected += std::string("N\0", 2);
    EXPECT_EQ(block.Names(), expected);
    EXPECT_LE(huge.Source.BytesRead, 256 * MiB + 2 * MiB);

    const ExportTable table = ReadExportTable(huge.Source);
    EXPECT_EQ(table.Error, error);
    EXPECT_EQ(table.NameCount(), 65536u);
}

// Regression: a name without its NUL was read up to 128 MiB, twice the cap, before the cap was
// reported.
TEST(HugeSourceTest, ANameWithoutItsNulIsReadNoFurtherThanTheCap) {
    HugeImage huge(1, [](std::uint32_t) { return NamesRva; });
    huge.Source.Filler = "A"; // no NUL anywhere after the headers

    const ExportNameBlock block = ReadExportNameBlock(huge.Source);
    EXPECT_EQ(block.Error, "The export data is damaged: the export names exceed the 64 MiB limit "
                           "at export name 1 of 1.");
    EXPECT_EQ(block.Names(), "");
    EXPECT_LE(huge.Source.LargestRead, 64 * MiB);
    EXPECT_LE(huge.Source.BytesRead, 65 * MiB);
}

} // namespace
} // namespace orvane::testing
