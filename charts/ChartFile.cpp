#include "charts/ChartFile.h"

#include "charts/SystemFonts.h"

#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QSvgGenerator>

namespace packetsim {

namespace {

constexpr int PanelWidth = 960;
constexpr int PanelHeight = 600;

bool HaveApplication() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

void Paint(QPainter& painter, std::vector<std::unique_ptr<QChart>>& charts) {
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < charts.size(); ++i) {
        QGraphicsScene scene;
        // addItem hands the chart to the scene, which deletes its items when destroyed. removeItem
        // below gives it back in time, or the chart would be deleted twice, by the scene and by
        // its unique_ptr.
        scene.addItem(charts[i].get());
        charts[i]->setGeometry(0, 0, PanelWidth, PanelHeight);
        // The chart at index 2 fills y from 1200 to 1800.
        const QRectF target(0, static_cast<double>(i) * PanelHeight, PanelWidth, PanelHeight);
        scene.render(&painter, target, QRectF(0, 0, PanelWidth, PanelHeight));
        scene.removeItem(charts[i].get());
    }
}

// The charts as SVG into `svg`, its file or device set: false when it cannot be written.
bool PaintSvg(QSvgGenerator& svg, std::vector<std::unique_ptr<QChart>>& charts) {
    const QSize size(PanelWidth, PanelHeight * static_cast<int>(charts.size()));
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QStringLiteral("packetsim"));
    // The charts lay their texts out at the screen's resolution; an SVG
    // of another one would shrink the letters but keep their positions.
    svg.setResolution(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()));
    QPainter painter;
    if (!painter.begin(&svg)) {
        return false;
    }
    Paint(painter, charts);
    return true;
}

QImage PaintImage(std::vector<std::unique_ptr<QChart>>& charts) {
    const QSize size(PanelWidth, PanelHeight * static_cast<int>(charts.size()));
    QImage image(size * 2, QImage::Format_ARGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    QPainter painter(&image);
    Paint(painter, charts);
    return image;
}

} // namespace

void UseOffscreenPlatform() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    UseSystemFontsOffscreen();
}

QString SaveCharts(std::vector<std::unique_ptr<QChart>> charts, const QString& path) {
    if (!HaveApplication()) {
        return QStringLiteral("charts are drawn only by a program with a QApplication");
    }
    if (path.endsWith(QLatin1String(".svg"))) {
        QSvgGenerator svg;
        svg.setFileName(path);
        return PaintSvg(svg, charts) ? QString() : QStringLiteral("cannot write '%1'").arg(path);
    }
    if (!PaintImage(charts).save(path, "PNG")) {
        return QStringLiteral("cannot write '%1'").arg(path);
    }
    return {};
}

QByteArray ChartPng(std::unique_ptr<QChart> chart) {
    if (!HaveApplication()) {
        return {};
    }
    std::vector<std::unique_ptr<QChart>> charts;
    charts.push_back(std::move(chart));
    const QImage image = PaintImage(charts);
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        return {};
    }
    return png;
}

QByteArray ChartSvg(std::unique_ptr<QChart> chart) {
    if (!HaveApplication()) {
        return {};
    }
    std::vector<std::unique_ptr<QChart>> charts;
    charts.push_back(std::move(chart));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) {
        return {};
    }
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    if (!PaintSvg(svg, charts)) {
        return {};
    }
    return bytes;
}

} // namespace packetsim
