// Draws the application icon from its SVG picture into a Windows icon file:
// 16 to 128 pixels as 32-bit bitmaps with their transparency mask, 256 as
// PNG. Qt's own ICO writer stores a single image per file.
//
//     tavrin_app_icon_writer <picture.svg> <icon.ico>

#include "foundation/SaveFile.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <vector>

namespace {

constexpr int kSides[] = {16, 24, 32, 48, 64, 72, 96, 128, 256};
// Larger images are stored as PNG, as Windows reads them from Vista on.
constexpr int kPngFrom = 256;
constexpr quint32 kBitmapHeaderSize = 40;

QImage draw(QSvgRenderer &renderer, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, side, side));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A bitmap entry: its header (with the height of colours and mask together),
// the colours bottom row first, then the mask, one bit a pixel, set where
// the icon is transparent, each row padded to four bytes.
QByteArray bitmapEntry(const QImage &image)
{
    const int side = image.width();
    const int maskRow = (side + 31) / 32 * 4;
    QByteArray entry;
    QDataStream out(&entry, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << kBitmapHeaderSize << qint32(side) << qint32(2 * side) << quint16(1) << quint16(32) << quint32(0)
        << quint32(side * side * 4 + maskRow * side) << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    for (int y = side - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < side; ++x)
            out << quint8(qBlue(row[x])) << quint8(qGreen(row[x])) << quint8(qRed(row[x])) << quint8(qAlpha(row[x]));
    }
    for (int y = side - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        QByteArray bits(maskRow, '\0');
        for (int x = 0; x < side; ++x) {
            if (qAlpha(row[x]) == 0)
                bits[x / 8] = char(bits[x / 8] | (0x80 >> (x % 8)));
        }
        out.writeRawData(bits.constData(), int(bits.size()));
    }
    return entry;
}

QByteArray pngEntry(const QImage &image)
{
    QByteArray entry;
    QBuffer buffer(&entry);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return entry;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: tavrin_app_icon_writer <picture.svg> <icon.ico>\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "tavrin_app_icon_writer: cannot read %s\n", argv[1]);
        return 1;
    }

    std::vector<QByteArray> entries;
    for (const int side : kSides) {
        const QImage image = draw(renderer, side);
        entries.push_back(side >= kPngFrom ? pngEntry(image) : bitmapEntry(image));
    }

    // A build's output: drawn again where it is lost, so not synced.
    CommonUtils::SaveFile file(QString::fromLocal8Bit(argv[2]));
    file.setPermissions(CommonUtils::ReadableByOthers);
    file.setSynced(false);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "tavrin_app_icon_writer: cannot write %s: %s\n", argv[2], qPrintable(file.errorString()));
        return 1;
    }
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    // The directory: reserved, type 1 (icon), count; then one record per image.
    out << quint16(0) << quint16(1) << quint16(entries.size());
    quint32 offset = 6 + 16 * quint32(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const int side = kSides[i];
        // A side of 256 does not fit the byte and is written as 0.
        out << quint8(side % 256) << quint8(side % 256) << quint8(0) << quint8(0) << quint16(1) << quint16(32)
            << quint32(entries[i].size()) << offset;
        offset += quint32(entries[i].size());
    }
    for (const QByteArray &entry : entries)
        out.writeRawData(entry.constData(), int(entry.size()));
    if (out.status() != QDataStream::Ok || !file.commit()) {
        std::fprintf(stderr, "tavrin_app_icon_writer: cannot write %s: %s\n", argv[2], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
