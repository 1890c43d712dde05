// The pictures reach the program as Qt resources, with the sizes and transparency the window
// relies on, and the Windows icon file holds the three icon sizes.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct PictureRow {
    const char* Label;
    const char* Name;
    int Width;
    int Height;
    bool Transparent; // the top left corner is see-through
    int MaxColours;   // 0: any
};

void PrintTo(const PictureRow& row, std::ostream* out) {
    *out << row.Name;
}

class PicturesTest : public ::testing::TestWithParam<PictureRow> {};

TEST_P(PicturesTest, LoadsFromTheResourcesWithItsSize) {
    const PictureRow& row = GetParam();
    const QImage image(QStringLiteral(":/orvane/%1").arg(QLatin1String(row.Name)));
    ASSERT_FALSE(image.isNull()) << row.Name << " is missing from the resources";
    EXPECT_EQ(image.width(), row.Width);
    EXPECT_EQ(image.height(), row.Height);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)) == 0, row.Transparent);
    if (row.MaxColours > 0) {
        EXPECT_EQ(image.format(), QImage::Format_Indexed8);
        EXPECT_LE(image.colorCount(), row.MaxColours);
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, PicturesTest,
                         ::testing::Values(PictureRow{"Icon16", "icon-16.png", 16, 16, true, 16},
                                           PictureRow{"Icon32", "icon-32.png", 32, 32, true, 16},
                                           PictureRow{"Icon48", "icon-48.png", 48, 48, true, 16},
                                           PictureRow{"Banner", "banner.png", 260, 40, false, 0},
                                           PictureRow{"Cursor", "cursor-info.png", 32, 32, true,
                                                      0}),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST(Resources, HoldExactlyThePicturesTheWindowUses) {
    const QStringList names = QDir(QStringLiteral(":/orvane")).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(names, (QStringList{"banner.png", "cursor-info.png", "icon-16.png", "icon-32.png",
                                  "icon-48.png"}));
}

TEST(Resources, CursorTipIsAtTheHotSpotAndTheBalloonIsOpaque) {
    const QImage cursor(QStringLiteral(":/orvane/cursor-info.png"));
    ASSERT_FALSE(cursor.isNull());
    EXPECT_GT(qAlpha(cursor.pixel(4, 28)), 0) << "the hot spot (4, 28) must lie on the tail";
    EXPECT_EQ(qAlpha(cursor.pixel(3, 30)), 0);
    EXPECT_EQ(qAlpha(cursor.pixel(18, 13)), 255);
    EXPECT_EQ(qAlpha(cursor.pixel(31, 31)), 0);
}

// The images of orvane.ico, in order: the 16-colour icon in three sizes, then the same drawing
// in 32-bit colour in six, the largest stored as PNG.
struct IconImage {
    int Size;
    int Colours; // the directory's colour count: 0 for more than 256
    int BitsPerPixel;
    bool Png;
};
const QList<IconImage> WindowsIconImages{
    {16, 16, 4, false}, {32, 16, 4, false}, {48, 16, 4, false},
    {16, 0, 32, false}, {24, 0, 32, false}, {32, 0, 32, false},
    {48, 0, 32, false}, {64, 0, 32, false}, {256, 0, 32, true},
};

TEST(Resources, WindowsIconHoldsSixteenColourAndTrueColourImages) {
    // The directory: 6 bytes of header, then 16 bytes per image (width, height, colour count,
    // reserved, planes, bits per pixel, bytes, offset).
    QFile file(QStringLiteral(ORVANE_ICO_PATH));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    const int count = int(WindowsIconImages.size());
    ASSERT_GE(data.size(), 6 + count * 16);
    EXPECT_EQ(data[4], count) << "image count";
    for (int i = 0; i < count; ++i) {
        const IconImage& expected = WindowsIconImages[i];
        const auto* entry = reinterpret_cast<const unsigned char*>(data.constData()) + 6 + 16 * i;
        EXPECT_EQ(entry[0] == 0 ? 256 : entry[0], expected.Size) << "image " << i;
        EXPECT_EQ(entry[2], expected.Colours) << "image " << i;
        EXPECT_EQ(entry[6], expected.BitsPerPixel) << "image " << i;
        const quint32 offset = qFromLittleEndian<quint32>(entry + 12);
        ASSERT_LT(offset + 8, quint32(data.size()));
        EXPECT_EQ(data.mid(int(offset), 8) == QByteArray("\x89PNG\r\n\x1a\n", 8), expected.Png)
            << "image " << i;
    }

    // Each image reads as the picture of its size, the 32-bit ones with clear corners.
    QImageReader reader(QStringLiteral(ORVANE_ICO_PATH));
    ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
    QList<int> sizes;
    do {
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.width(), image.height());
        EXPECT_EQ(qAlpha(image.pixel(image.width() - 1, 0)), 0) << image.width();
        sizes.append(image.width());
    } while (reader.jumpToNextImage());
    QList<int> expectedSizes;
    for (const IconImage& image : WindowsIconImages)
        expectedSizes.append(image.Size);
    EXPECT_EQ(sizes, expectedSizes);
}

} // namespace

int main(int argc, char* argv[]) {
    // Image reading needs the GUI application (image plugins), not a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
