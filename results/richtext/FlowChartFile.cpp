#include "results/richtext/FlowChartFile.h"

#include "results/richtext/InputFile.h"

#include <QBuffer>
#include <QImageReader>

namespace packetsim {

LoadOutcome LoadFlowChart(const QString& path, QImage& image) {
    std::optional<QByteArray> contents = ReadInputFile(path, ErrorKind::BitmapRejected);
    if (!contents) {
        return LoadOutcome::Missing;
    }
    QBuffer buffer(&*contents);
    buffer.open(QIODevice::ReadOnly);
    // Only the BMP decoder is asked: a PNG or JPEG under a .bmp name is not a bitmap.
    QImageReader reader(&buffer, "bmp");
    reader.setDecideFormatFromContent(false);
    QImage loaded;
    if (!reader.canRead() || !reader.read(&loaded) || loaded.isNull()) {
        Raise(ErrorKind::BitmapRejected);
    }
    image = std::move(loaded);
    return LoadOutcome::Loaded;
}

} // namespace packetsim
