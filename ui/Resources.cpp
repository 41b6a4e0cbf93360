#include "ui/Resources.h"

#include <QFile>
#include <QIcon>
#include <QPixmap>
#include <QtMath>

static void InitPictureResources() {
    Q_INIT_RESOURCE(pictures);
}

namespace packetsim {

void InitResources() {
    static const bool done = (InitPictureResources(), true);
    (void)done;
}

QIcon ApplicationIcon() {
    InitResources();
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/packetsim-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

namespace {

struct DrawnFile {
    QString path;
    int ratio;
};

// The finer file drawn for a ratio, named as Qt names them (":/pictures/imEA@2x.png"
// beside ":/pictures/imEA.jpg"): the smallest at least as fine as the screen,
// else the finest there is; the 1x file itself when there is none.
DrawnFile FinestNeeded(const QString& path, qreal devicePixelRatio) {
    const QString base = path.left(path.lastIndexOf(u'.'));
    for (int ratio = qMin(qCeil(devicePixelRatio), 9); ratio > 1; --ratio) {
        const QString finer = QStringLiteral("%1@%2x.png").arg(base).arg(ratio);
        if (QFile::exists(finer)) {
            return {finer, ratio};
        }
    }
    return {path, 1};
}

} // namespace

QPixmap WindowPicture(const QString& path, qreal devicePixelRatio) {
    InitResources();
    const DrawnFile drawn = FinestNeeded(path, devicePixelRatio);
    QPixmap picture(drawn.path);
    picture.setDevicePixelRatio(drawn.ratio); // the lookup's, whatever the reader made of the name
    if (picture.isNull() || drawn.ratio <= devicePixelRatio) {
        return picture; // a screen finer than the finest file: Qt enlarges it
    }
    // Qt would shrink it as it paints, dropping whole rows and columns.
    const QSizeF logical = picture.deviceIndependentSize();
    QPixmap scaled = picture.scaled(qRound(logical.width() * devicePixelRatio),
                                    qRound(logical.height() * devicePixelRatio), Qt::IgnoreAspectRatio,
                                    Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(devicePixelRatio);
    return scaled;
}

} // namespace packetsim
