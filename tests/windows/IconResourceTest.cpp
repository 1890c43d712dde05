// The program's icon resource (resources/orvane.rc), built into this test program the way the
// orvane program gets it: one icon group holding the 16-colour icon in 16, 32 and 48 pixels and
// the same drawing in 32-bit colour in 16, 24, 32, 48, 64 and 256 pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <utility>
#include <vector>
#include <windows.h>

namespace {

// The on-disk layout of an RT_GROUP_ICON resource: a 6-byte header, then 14-byte entries.
struct GroupEntry {
    int Width;
    int Height;
    int Colours;
    int BitCount;
    std::uint32_t Bytes;
    std::uint16_t Id;
};

std::vector<GroupEntry> ReadIconGroup(const std::uint8_t* data, DWORD size) {
    std::vector<GroupEntry> entries;
    if (size < 6)
        return entries;
    std::uint16_t type = 0, count = 0;
    std::memcpy(&type, data + 2, 2);
    std::memcpy(&count, data + 4, 2);
    if (type != 1 || size < 6u + 14u * count)
        return entries;
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint8_t* e = data + 6 + 14 * i;
        GroupEntry entry{e[0] ? e[0] : 256, e[1] ? e[1] : 256, e[2], 0, 0, 0};
        std::uint16_t bits = 0;
        std::memcpy(&bits, e + 6, 2);
        entry.BitCount = bits;
        std::memcpy(&entry.Bytes, e + 8, 4);
        std::memcpy(&entry.Id, e + 12, 2);
        entries.push_back(entry);
    }
    return entries;
}

TEST(IconResourceTest, OneGroupHoldsTheSixteenColourAndTheTrueColourImages) {
    HRSRC group = FindResourceA(nullptr, MAKEINTRESOURCEA(1), RT_GROUP_ICON);
    ASSERT_NE(group, nullptr);
    const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, group)));
    const std::vector<GroupEntry> entries = ReadIconGroup(data, SizeofResource(nullptr, group));

    std::set<std::pair<int, int>> images; // size, bits per pixel
    for (const GroupEntry& entry : entries) {
        EXPECT_EQ(entry.Width, entry.Height);
        EXPECT_EQ(entry.Colours, entry.BitCount == 4 ? 16 : 0) << entry.Width << " pixels";
        images.insert({entry.Width, entry.BitCount});
        // Each entry's picture is there, as large as the group says.
        HRSRC icon = FindResourceA(nullptr, MAKEINTRESOURCEA(entry.Id), RT_ICON);
        ASSERT_NE(icon, nullptr) << "icon " << entry.Id;
        EXPECT_EQ(SizeofResource(nullptr, icon), entry.Bytes) << "icon " << entry.Id;
    }
    EXPECT_EQ(images, (std::set<std::pair<int, int>>{{16, 4},
                                                     {32, 4},
                                                     {48, 4},
                                                     {16, 32},
                                                     {24, 32},
                                                     {32, 32},
                                                     {48, 32},
                                                     {64, 32},
                                                     {256, 32}}));
    // Windows picks the 32-bit image for a large icon at a high DPI.
    const HICON large = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, 256, 256, 0));
    ASSERT_NE(large, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(large, &info));
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof colour, &colour);
    EXPECT_EQ(colour.bmWidth, 256);
    EXPECT_EQ(colour.bmBitsPixel, 32);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(large);
}

} // namespace
