#pragma once

// Pictures that show where their parts went: four quadrants of their own
// colours, and a JPEG as a camera writes it, its pixels stored turned (or
// mirrored) with an Exif segment whose Orientation tells a viewer how to show
// them upright.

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

// The APP1 segment of an Exif block holding one tag, Orientation.
inline QByteArray exifOrientationSegment(int orientation)
{
    const char tiff[] = {
        'M', 'M', 0, 42, 0, 0, 0, 8,                           // big-endian, first directory at 8
        0, 1,                                                  // one entry
        0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, char(orientation), 0, 0, // Orientation, SHORT, 1 value
        0, 0, 0, 0,                                            // no next directory
    };
    const QByteArray payload = QByteArray("Exif\0\0", 6) + QByteArray(tiff, sizeof tiff);
    const int length = int(payload.size()) + 2;
    return QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + payload;
}

// The JPEG whose stored pixels are `upright` turned back by `orientation`,
// with that orientation in its Exif block: shown as its orientation says,
// it is `upright`. Quality 100, yet lossy: compare colours with a margin.
inline QByteArray orientedJpeg(const QImage &upright, int orientation)
{
    const QImage stored = upright.transformed(exifTransform(orientation).inverted(), Qt::FastTransformation);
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
    jpeg.insert(at, exifOrientationSegment(orientation));
    return jpeg;
}

} // namespace TestPictures
