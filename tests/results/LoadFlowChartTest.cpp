// Loading a flow-chart sheet: a BMP picture is loaded; a missing file is
// reported as missing; anything that is not a BMP is rejected and the sheet
// shown stays.

#include "RtfTestSupport.h"
#include "richtext/FlowChartFile.h"
#include "text/AppError.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace packetsim::test {
namespace {

// The buffer writes straight into bytes, which is complete once save() returns. The check is an
// EXPECT because gtest's ASSERT macros need a function that returns void.
QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

// One pixel differs from an even background, off centre in both directions. A picture read upside
// down would have it in row 25 instead of row 4, and swapped red and blue would turn (200, 16, 0)
// into (0, 16, 200).
QImage Picture() {
    QImage image(40, 30, QImage::Format_RGB888);
    image.fill(QColor(192, 220, 192));
    image.setPixelColor(3, 4, QColor(200, 16, 0));
    return image;
}

class LoadFlowChartTest : public ::testing::Test {
  protected:
    QString path() const { return directory_.filePath(QStringLiteral("block_Sxema.bmp")); }

    void expectError(ErrorKind kind, const QString& message) {
        // image starts as a copy that shares its pixels with shown. QImage detaches on writing, so
        // a change made by the load would show in image alone and fail the comparison at the end.
        const QImage shown = Picture();
        QImage image = shown;
        try {
            LoadFlowChart(path(), image);
            ADD_FAILURE() << "loaded";
        } catch (const AppError& error) {
            EXPECT_EQ(error.kind(), kind);
            EXPECT_EQ(error.message(), message);
        }
        EXPECT_EQ(image, shown);
    }

    const QTemporaryDir directory_;
};

TEST_F(LoadFlowChartTest, LoadsABitmap) {
    WriteBytes(path(), Encoded(Picture(), "BMP"));
    QImage image;
    EXPECT_EQ(LoadFlowChart(path(), image), LoadOutcome::Loaded);
    EXPECT_EQ(image.size(), QSize(40, 30));
    EXPECT_EQ(image.pixelColor(3, 4), QColor(200, 16, 0));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(192, 220, 192));
}

// A missing file is an outcome that is returned, not an error that is thrown, and the same holds
// for a directory under that name. The picture is compared after both calls.
TEST_F(LoadFlowChartTest, MissingFileOrDirectoryKeepsThePicture) {
    QImage image = Picture();
    EXPECT_EQ(LoadFlowChart(path(), image), LoadOutcome::Missing);
    ASSERT_TRUE(QDir().mkdir(path()));
    EXPECT_EQ(LoadFlowChart(path(), image), LoadOutcome::Missing);
    EXPECT_EQ(image, Picture());
}

TEST_F(LoadFlowChartTest, ContentsThatAreNoBitmapAreRejected) {
    // The cut copies come from a valid file, so only the missing bytes can be the reason for
    // rejection. Half the file keeps the headers but lacks pixel rows; 20 bytes hold the 14-byte
    // file header and just the start of the next one. The last entry has the BM signature and
    // nothing valid behind it.
    const QByteArray bmp = Encoded(Picture(), "BMP");
    const QByteArray rejected[] = {
        Encoded(Picture(), "PNG"), // a picture, but no bitmap
        bmp.left(bmp.size() / 2),  // cut off
        bmp.left(20),
        QByteArray(),
        QByteArray("BM this is text"),
    };
    for (const QByteArray& contents : rejected) {
        // Each round overwrites the same path, and expectError starts from a fresh picture, so the
        // cases do not depend on each other.
        WriteBytes(path(), contents);
        expectError(ErrorKind::BitmapRejected, QStringLiteral("Bitmap image is not valid"));
    }
}

TEST_F(LoadFlowChartTest, UnreadableFileCannotBeOpened) {
    WriteBytes(path(), Encoded(Picture(), "BMP"));
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0), 0);
    const WithoutPermissionOverride asUser;
    // The path handed over is already absolute, so the message repeats it as given.
    expectError(ErrorKind::FileNotOpened,
                QStringLiteral("Cannot open file \"%1\". Permission denied").arg(path()));
}

TEST(LoadShippedFlowChartTest, BothSheetsAreBitmapsOfTheWindowsWidth) {
    for (const char* name : {"block_Sxema.bmp", "block_Sxema2.bmp"}) {
        QImage image;
        // A fatal check, since the size and depth below mean nothing for a picture that was not
        // loaded.
        ASSERT_EQ(LoadFlowChart(AssetPath(QString::fromLatin1(name)), image), LoadOutcome::Loaded) << name;
        EXPECT_EQ(image.width(), 485) << name;
        EXPECT_LE(image.height(), 800) << name;
        EXPECT_EQ(image.depth(), 32) << name; // Qt holds 24-bit files as RGB32
    }
}

} // namespace
} // namespace packetsim::test
