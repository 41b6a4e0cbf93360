// Shows the real main window on the platform it is given (under xvfb-run:
// X11), runs a short model run, grabs the window and checks its size and a
// few pixels of known colour, at the screen's device pixel ratio (so under
// QT_SCALE_FACTOR too). Writes the picture to the path in argv[1].
//   ui_screenshot OUT.png [FLOWCHART.png]   (run in the directory that holds the assets)

#include "BoxRecorder.h"
#include "ScreenshotSupport.h"
#include "text/LocaleFormats.h"
#include "ui/MainWindow.h"
#include "ui/Presentation.h"
#include "ui/ProgramWindowSet.h"
#include "ui/Resources.h"
#include "ui/RunSession.h"
#include "ui/TForm1.h"
#include "ui/TForm2.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>

using namespace packetsim;

namespace {

struct Probe {
    const char* what;
    QPoint at;
    QColor expected;
};

bool Near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 &&
           std::abs(a.blue() - b.blue()) <= 6;
}

bool Check(const QImage& image) {
    const qreal ratio = image.devicePixelRatio();
    const QSize expected = (QSizeF(551, 446) * ratio).toSize();
    bool ok = image.size() == expected;
    std::printf("window %dx%d at ratio %g (%dx%d expected)\n", image.width(), image.height(), ratio,
                expected.width(), expected.height());
    const Probe probes[] = {
        {"money green beside output C", QPoint(447, 250), QColor(192, 220, 192)},
        {"money green right of the fields", QPoint(546, 10), QColor(192, 220, 192)},
        {"cyan fill of store A", QPoint(78, 150), QColor(0, 255, 255)},
        {"cyan fill of store B", QPoint(190, 150), QColor(0, 255, 255)},
        {"cyan fill of output C", QPoint(350, 150), QColor(0, 255, 255)},
        {"white report box", QPoint(6, 438), QColor(255, 255, 255)},
    };
    for (const Probe& probe : probes) {
        const QColor seen = image.pixelColor((QPointF(probe.at) * ratio).toPoint());
        const bool good = Near(seen, probe.expected);
        std::printf("%-32s (%3d,%3d): %3d %3d %3d %s\n", probe.what, probe.at.x(), probe.at.y(), seen.red(),
                    seen.green(), seen.blue(), good ? "ok" : "WRONG");
        ok = ok && good;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: ui_screenshot OUT.png [FLOWCHART.png]\n");
        return 2;
    }
    QApplication::setWindowIcon(ApplicationIcon());
    const packetsim::test::BoxRecorder boxes(packetsim::test::BoxRecorder::ToStandardError());
    // The picture shows the window with a decimal comma, as the initial texts expect.
    LocaleFormats formats = LocaleFormats::fromLocale(QLocale(QLocale::Russian, QLocale::Russia));

    RunSession session;
    const ProgramWindowSet windows(session, {.recoveryFolder = {}, .formats = formats});
    windows.main().show();
    TForm1& form1 = windows.form1();
    TForm2& form2 = windows.flowChart();
    RunFor(300);

    form1.findChild<QLineEdit*>(QStringLiteral("edTemp"))->setText(QStringLiteral(" 0,005"));
    form1.findChild<QPushButton*>(QStringLiteral("btnStart"))->click();
    RunFor(2500);
    const QImage image = form1.grab().toImage();
    form1.findChild<QPushButton*>(QStringLiteral("btnStop"))->click();

    bool saved = image.save(QString::fromLocal8Bit(argv[1]), "png");
    if (argc == 3) {
        form2.show();
        RunFor(300);
        saved = form2.grab().save(QString::fromLocal8Bit(argv[2]), "png") && saved;
        form2.hide();
    }
    const bool ok = Check(image);
    std::printf("%s\n", ok && saved ? "screenshot checks passed" : "screenshot checks FAILED");
    return ok && saved ? 0 : 1;
}
