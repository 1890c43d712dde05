// The pictures reach the program as Qt resources, with the sizes and transparency the window
// relies on, and the Windows icon file holds the three icon sizes.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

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

TEST(Resources, WindowsIconHoldsTheThreeSizesInSixteenColours) {
    // The directory: 6 bytes of header, then 16 bytes per image (width, height, colour count,
    // reserved, planes, bits per pixel, ...).
    QFile file(QStringLiteral(ORVANE_ICO_PATH));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    ASSERT_GE(data.size(), 6 + 3 * 16);
    EXPECT_EQ(data[4], 3) << "image count";
    for (int i = 0; i < 3; ++i) {
        const char* entry = data.constData() + 6 + 16 * i;
        EXPECT_EQ(entry[0], (QList<char>{16, 32, 48}[i]));
        EXPECT_EQ(entry[2], 16) << "colour count";
        EXPECT_EQ(entry[6], 4) << "bits per pixel";
    }

    QImageReader reader(QStringLiteral(ORVANE_ICO_PATH));
    ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
    QList<int> sizes;
    do {
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.width(), image.height());
        sizes.append(image.width());
    } while (reader.jumpToNextImage());
    EXPECT_EQ(sizes, (QList<int>{16, 32, 48}));
}

} // namespace

int main(int argc, char* argv[]) {
    // Image reading needs the GUI application (image plugins), not a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
