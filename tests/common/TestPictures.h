#pragma once

// Pictures that show where their parts went: four quadrants of their own
// colours, and a JPEG as a camera writes it or a PNG as an editor keeps it,
// its pixels stored turned (or mirrored) with an Exif block whose
// Orientation tells a viewer how to show them upright.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTransform>

namespace TestPictures {

// Four quadrants, the right and lower ones taking an odd column or row.
inline QImage quadrants(QSize size, const QColor &topLeft, const QColor &topRight, const QColor &bottomLeft,
                        const QColor &bottomRight)
{
    QImage image(size, QImage::Format_ARGB32);
    QPainter painter(&image);
    const int halfWidth = size.width() / 2;
    const int halfHeight = size.height() / 2;
    painter.fillRect(0, 0, halfWidth, halfHeight, topLeft);
    painter.fillRect(halfWidth, 0, size.width() - halfWidth, halfHeight, topRight);
    painter.fillRect(0, halfHeight, halfWidth, size.height() - halfHeight, bottomLeft);
    painter.fillRect(halfWidth, halfHeight, size.width() - halfWidth, size.height() - halfHeight, bottomRight);
    return image;
}

// What a viewer does to the stored pixels for each Exif orientation (1 to 8);
// each is undone by its own inverse.
inline QTransform exifTransform(int orientation)
{
    switch (orientation) {
    case 2: return QTransform(-1, 0, 0, 1, 0, 0); // mirrored across
    case 3: return QTransform().rotate(180);
    case 4: return QTransform(1, 0, 0, -1, 0, 0); // mirrored up and down
    case 5: return QTransform(0, 1, 1, 0, 0, 0);  // across its main diagonal
    case 6: return QTransform().rotate(90);       // a quarter turn clockwise
    case 7: return QTransform(0, -1, -1, 0, 0, 0); // across its other diagonal
    case 8: return QTransform().rotate(270);
    default: return {};
    }
}

// An Exif block from its TIFF header on, holding one tag, Orientation.
inline QByteArray exifOrientationTiff(int orientation)
{
    const char tiff[] = {
        'M', 'M', 0, 42, 0, 0, 0, 8,                           // big-endian, first directory at 8
        0, 1,                                                  // one entry
        0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, char(orientation), 0, 0, // Orientation, SHORT, 1 value
        0, 0, 0, 0,                                            // no next directory
    };
    return QByteArray(tiff, sizeof tiff);
}

// The APP1 segment of an Exif block from its TIFF header on.
inline QByteArray exifSegment(const QByteArray &tiff)
{
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(payload.size()) + 2;
    return QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + payload;
}

// The APP1 segment of an Exif block holding one tag, Orientation.
inline QByteArray exifOrientationSegment(int orientation)
{
    return exifSegment(exifOrientationTiff(orientation));
}

// `stored` as a JPEG with `segment` after its start, as a camera places its
// Exif segment. Quality 100, yet lossy: compare colours with a margin.
inline QByteArray jpegWithSegment(const QImage &stored, const QByteArray &segment)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(100);
    if (!writer.write(stored))
        return {};
    // After the start of image and the JFIF segment, as a camera places it.
    qsizetype at = 2;
    if (jpeg.size() > 6 && quint8(jpeg[2]) == 0xFF && quint8(jpeg[3]) == 0xE0)
        at = 4 + ((quint8(jpeg[4]) << 8) | quint8(jpeg[5]));
    jpeg.insert(at, segment);
    return jpeg;
}

// The JPEG whose stored pixels are `upright` turned back by `orientation`,
// with that orientation in its Exif block: shown as its orientation says,
// it is `upright`.
inline QByteArray orientedJpeg(const QImage &upright, int orientation)
{
    const QImage stored = upright.transformed(exifTransform(orientation).inverted(), Qt::FastTransformation);
    return jpegWithSegment(stored, exifOrientationSegment(orientation));
}

// A PNG chunk: its length, type, data and the CRC-32 of type and data.
inline QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    const QByteArray covered = type + data;
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : covered) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    const auto bigEndian = [](quint32 value) {
        const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
        return QByteArray(bytes, sizeof bytes);
    };
    return bigEndian(quint32(data.size())) + covered + bigEndian(crc);
}

// `png` with `chunk` put right after its header chunk (IHDR), where a camera
// or an editor puts its eXIf.
inline QByteArray withPngChunk(const QByteArray &png, const QByteArray &chunk)
{
    constexpr qsizetype afterHeader = 8 + 4 + 4 + 13 + 4; // signature, IHDR
    QByteArray bytes = png;
    bytes.insert(afterHeader, chunk);
    return bytes;
}

// Quality 100 compresses least: a camera's size is written and read in a moment.
inline QByteArray pngOf(const QImage &image, int quality = -1)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(quality);
    if (!writer.write(image))
        return {};
    return png;
}

// The PNG whose stored pixels are `upright` turned back by `orientation`,
// with that orientation in its eXIf chunk: shown as its orientation says, it
// is `upright`, pixel for pixel.
inline QByteArray orientedPng(const QImage &upright, int orientation, int quality = -1)
{
    const QImage stored = upright.transformed(exifTransform(orientation).inverted(), Qt::FastTransformation);
    return withPngChunk(pngOf(stored, quality), pngChunk("eXIf", exifOrientationTiff(orientation)));
}

} // namespace TestPictures
