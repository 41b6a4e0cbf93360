// Draws the eight pictures of the main window at the scales 1 (baseline JPEG
// files), 2 and 3 (PNG files) and the application icon as PNG files:
//   packetsim-draw-pictures PICTURE_DIR ICON_DIR

#include "Pictures.h"

#include <QDir>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>

using namespace packetsim::pictures;

namespace {

bool SaveJpeg(const QImage& image, const QString& path) {
    QImageWriter writer(path, "jpeg");
    writer.setQuality(95);
    writer.setProgressiveScanWrite(false); // baseline: every decoder reads it
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888))) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

bool SavePng(const QImage& image, const QString& path) {
    QImageWriter writer(path, "png");
    if (!writer.write(image)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

// A picture at a scale, named as Qt names the finer ones ("@2x", "@3x"). The
// 1x pictures are the JPEG files the window was laid out with; the finer
// ones are PNG, lossless and smaller than JPEG for these flat colours, whose
// edges JPEG fringes.
bool SavePicture(const QImage& image, const QDir& dir, const char* name, int scale) {
    const QString base = QString::fromLatin1(name);
    if (scale == 1) {
        return SaveJpeg(image, dir.filePath(base + QStringLiteral(".jpg")));
    }
    return SavePng(image, dir.filePath(QStringLiteral("%1@%2x.png").arg(base).arg(scale)));
}

bool DrawWindowPictures(const QDir& dir, int scale) {
    struct Link {
        const char* file;
        const char* name;
        int width, height;
    };
    const Link links[] = {{"imAB1", "AB1", 51, 39},
                          {"imAB2", "AB2", 50, 36},
                          {"imBC1", "BC1", 53, 39},
                          {"imBC2", "BC2", 52, 39}};
    bool ok = SavePicture(DrawStore(QStringLiteral("Накоп. A"), 107, 265, scale), dir, "imEA", scale);
    ok = SavePicture(DrawStore(QStringLiteral("Накоп. B"), 107, 267, scale), dir, "imEB", scale) && ok;
    ok = SavePicture(DrawStore(QStringLiteral("C (Выход)"), 109, 265, scale), dir, "imC", scale) && ok;
    for (const Link& link : links) {
        ok = SavePicture(DrawLink(QString::fromLatin1(link.name), link.width, link.height, scale), dir,
                         link.file, scale) &&
             ok;
    }
    return SavePicture(DrawPacket(scale), dir, "imPaket", scale) && ok;
}

// The captions' face is part of the pictures: another one would change the
// 1x pictures the window was laid out with.
bool CaptionFaceInstalled() {
    const QFontInfo face(CaptionFont(12));
    if (face.family() == QStringLiteral("FreeMono")) {
        return true;
    }
    std::fprintf(stderr,
                 "packetsim-draw-pictures: the captions need the face FreeMono (fonts-freefont-ttf), "
                 "not %s\n",
                 qPrintable(face.family()));
    return false;
}

bool DrawIcons(const QDir& dir) {
    bool ok = true;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString path = dir.filePath(QStringLiteral("packetsim-%1.png").arg(size));
        ok = DrawAppIcon(size).save(path, "png") && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: packetsim-draw-pictures PICTURE_DIR ICON_DIR\n");
        return 2;
    }
    const QDir pictures(QString::fromLocal8Bit(argv[1]));
    const QDir icons(QString::fromLocal8Bit(argv[2]));
    if (!CaptionFaceInstalled()) {
        return 1;
    }
    bool ok = true;
    for (int scale : {1, 2, 3}) {
        ok = DrawWindowPictures(pictures, scale) && ok;
    }
    return DrawIcons(icons) && ok ? 0 : 1;
}
