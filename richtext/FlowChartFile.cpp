#include "richtext/FlowChartFile.h"

#include "richtext/InputFile.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdint>

namespace packetsim {

namespace {

std::uint32_t LittleEndian(QByteArrayView bytes, qsizetype offset, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

// Qt's BMP decoder fills the rows of a cut-off file with black; a sheet with
// part of its rows missing is damage, so the pixel data of uncompressed
// files must be there in full.
bool PixelDataComplete(QByteArrayView file) {
    constexpr qsizetype fileHeader = 14;
    if (file.size() < fileHeader + 16 || !file.startsWith("BM")) {
        return false;
    }
    const std::uint32_t headerSize = LittleEndian(file, fileHeader, 4);
    if (headerSize < 40 || file.size() < fileHeader + 40) {
        return true; // the old OS/2 header: left to the decoder
    }
    const std::uint64_t width = LittleEndian(file, fileHeader + 4, 4);
    const auto height = static_cast<std::int32_t>(LittleEndian(file, fileHeader + 8, 4));
    const std::uint32_t bitsPerPixel = LittleEndian(file, fileHeader + 14, 2);
    const std::uint32_t compression = LittleEndian(file, fileHeader + 16, 4);
    if (compression != 0 && compression != 3) {
        return true; // run-length data has no fixed size
    }
    const std::uint64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    const std::uint64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
    const std::uint64_t offset = LittleEndian(file, 10, 4);
    return offset + rowBytes * rows <= static_cast<std::uint64_t>(file.size());
}

} // namespace

LoadOutcome LoadFlowChart(const QString& path, QImage& image) {
    std::optional<QByteArray> contents = ReadInputFile(path, ErrorKind::BitmapRejected);
    if (!contents) {
        return LoadOutcome::Missing;
    }
    if (!PixelDataComplete(*contents)) {
        Raise(ErrorKind::BitmapRejected);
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
