#include "ui/Resources.h"

#include <QIcon>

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

} // namespace packetsim
