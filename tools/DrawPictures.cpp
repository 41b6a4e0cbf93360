// Draws the eight pictures of the main window as baseline JPEG files and the
// application icon as PNG files:
//   packetsim-draw-pictures PICTURE_DIR ICON_DIR

#include "Pictures.h"

#include <QDir>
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

bool DrawWindowPictures(const QDir& dir) {
    struct Link {
        const char* file;
        const char* name;
        int width, height;
    };
    const Link links[] = {{"imAB1.jpg", "AB1", 51, 39},
                          {"imAB2.jpg", "AB2", 50, 36},
                          {"imBC1.jpg", "BC1", 53, 39},
                          {"imBC2.jpg", "BC2", 52, 39}};
    bool ok = SaveJpeg(DrawStore(QStringLiteral("Накоп. A"), 107, 265), dir.filePath("imEA.jpg"));
    ok = SaveJpeg(DrawStore(QStringLiteral("Накоп. B"), 107, 267), dir.filePath("imEB.jpg")) && ok;
    ok = SaveJpeg(DrawStore(QStringLiteral("C (Выход)"), 109, 265), dir.filePath("imC.jpg")) && ok;
    for (const Link& link : links) {
        ok = SaveJpeg(DrawLink(QString::fromLatin1(link.name), link.width, link.height),
                      dir.filePath(QString::fromLatin1(link.file))) &&
             ok;
    }
    return SaveJpeg(DrawPacket(), dir.filePath("imPaket.jpg")) && ok;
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
    return DrawWindowPictures(pictures) && DrawIcons(icons) ? 0 : 1;
}
