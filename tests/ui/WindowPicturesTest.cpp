// The window's pictures stay sharp on finer screens: each is drawn at 1x, 2x
// and 3x, the window shows the one for its screen's device pixel ratio at the
// 1x picture's size, and the finer ones show the same picture as the 1x one.
// ctest runs these tests again at QT_SCALE_FACTOR 1.5 and 2.

#include "WindowFixture.h"
#include "ui/Resources.h"

#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string_view>

namespace packetsim::test {
namespace {

struct Picture {
    const char* name;
    QSize size; // at 1x, in the window's pixels
    // How far, as MeanDifference measures it, a finer picture brought down to
    // 1x may lie from the 1x one: its thin lines and captions are smoothed
    // anew at every scale. A picture one pixel off its place lies further.
    double likeness;
};

// Names the case in test listings.
[[maybe_unused]] void PrintTo(const Picture& picture, std::ostream* os) {
    *os << picture.name;
}

const Picture Pictures[] = {
    {"imEA", QSize(107, 265), 2.5}, {"imEB", QSize(107, 267), 2.5},  {"imC", QSize(109, 265), 2.5},
    {"imAB1", QSize(51, 39), 5.0},  {"imAB2", QSize(50, 36), 5.0},   {"imBC1", QSize(53, 39), 5.0},
    {"imBC2", QSize(52, 39), 5.0},  {"imPaket", QSize(42, 50), 7.0},
};

QString PathOf(const Picture& picture) {
    return QStringLiteral(":/pictures/%1.jpg").arg(QString::fromLatin1(picture.name));
}

// The device pixels a picture covers at a ratio.
QSize DeviceSize(QSize size, qreal ratio) {
    return QSize(qRound(size.width() * ratio), qRound(size.height() * ratio));
}

// A picture as the eye takes it in at 1x: brought to a size and softened
// over 3 x 3 pixels, so that how its edges were smoothed does not count.
QImage Seen(const QImage& picture, QSize size) {
    const QImage at = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_RGB32);
    QImage seen(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            int red = 0, green = 0, blue = 0, count = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const QPoint p(x + dx, y + dy);
                    if (at.rect().contains(p)) {
                        const QRgb c = at.pixel(p);
                        red += qRed(c);
                        green += qGreen(c);
                        blue += qBlue(c);
                        ++count;
                    }
                }
            }
            seen.setPixel(x, y, qRgb(red / count, green / count, blue / count));
        }
    }
    return seen;
}

// The mean difference of the colour channels of two images of one size, 0 to 255.
double MeanDifference(const QImage& left, const QImage& right) {
    double sum = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * left.width() * left.height());
}

class WindowPictureTest : public ::testing::TestWithParam<Picture> {};

// Ratios below, at and between the drawn ones, and beyond the finest: the
// picture is the finest needed, shrunk smoothly to ratios between, and never
// changes its size in the window.
TEST_P(WindowPictureTest, EveryRatioGetsTheFinestPictureNeeded) {
    const Picture& picture = GetParam();
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0}) {
        SCOPED_TRACE(ratio);
        const QPixmap shown = WindowPicture(PathOf(picture), ratio);
        ASSERT_FALSE(shown.isNull());
        const qreal drawn = std::min(ratio, 3.0); // Qt enlarges beyond the finest file
        EXPECT_EQ(shown.size(), DeviceSize(picture.size, drawn));
        EXPECT_DOUBLE_EQ(shown.devicePixelRatio(), drawn);
        EXPECT_NEAR(shown.deviceIndependentSize().width(), picture.size.width(), 0.5);
        EXPECT_NEAR(shown.deviceIndependentSize().height(), picture.size.height(), 0.5);
    }
}

// The finer pictures are the 1x picture drawn finer, not another picture nor
// one off its grid: brought down to 1x they look like it, and more like it
// than like any other picture of the window.
TEST_P(WindowPictureTest, FinerPicturesShowTheSamePicture) {
    const Picture& picture = GetParam();
    const QImage one = Seen(WindowPicture(PathOf(picture), 1).toImage(), picture.size);
    for (const int scale : {2, 3}) {
        SCOPED_TRACE(scale);
        const QImage fine = WindowPicture(PathOf(picture), scale).toImage();
        ASSERT_EQ(fine.size(), picture.size * scale);
        const QImage seen = Seen(fine, picture.size);
        const double own = MeanDifference(seen, one);
        EXPECT_LT(own, picture.likeness);
        for (const Picture& other : Pictures) {
            if (std::string_view(other.name) != picture.name) {
                const QImage another = Seen(WindowPicture(PathOf(other), 1).toImage(), picture.size);
                EXPECT_LT(own, MeanDifference(seen, another)) << "looks more like " << other.name;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, WindowPictureTest, ::testing::ValuesIn(Pictures),
                         [](const auto& info) { return std::string(info.param.name); });

using WindowPicturesTest = WindowTest;

// Each picture the window shows is the one for its own ratio, at its place's size.
void ExpectPicturesFor(TForm1& window) {
    const qreal ratio = window.devicePixelRatioF();
    for (const Picture& picture : Pictures) {
        SCOPED_TRACE(picture.name);
        const auto* label = window.findChild<QLabel*>(QString::fromLatin1(picture.name));
        ASSERT_NE(label, nullptr);
        const QPixmap shown = label->pixmap();
        EXPECT_DOUBLE_EQ(shown.devicePixelRatio(), std::min(ratio, 3.0));
        EXPECT_EQ(shown.size(), DeviceSize(picture.size, std::min(ratio, 3.0)));
    }
}

TEST_F(WindowPicturesTest, TheWindowShowsThePicturesOfItsScreensRatio) {
    createWindows();
    // Under ctest's scaled runs the window really is on a finer screen.
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR");
    if (!scale.isEmpty()) {
        EXPECT_DOUBLE_EQ(form1().devicePixelRatioF(), scale.toDouble());
    }
    ExpectPicturesFor(form1());
}

TEST_F(WindowPicturesTest, MovingToAnotherScreenShowsThePicturesAgain) {
    createWindows();
    QPixmap blank(10, 10);
    blank.fill(Qt::black);
    for (const Picture& picture : Pictures) {
        control<QLabel>(picture.name)->setPixmap(blank);
    }
    QEvent moved(QEvent::ScreenChangeInternal);
    QCoreApplication::sendEvent(&form1(), &moved);
    ExpectPicturesFor(form1());
}

} // namespace
} // namespace packetsim::test
