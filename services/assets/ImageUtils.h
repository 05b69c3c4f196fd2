#pragma once

#include <QByteArray>
#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QImageWriter>
#include <QRect>
#include <QSize>

#include <algorithm>

// Header-only: the artwork generator draws and keys the built-in pictures
// with the same code at build time.
namespace AssetsStorage {

// Only this much of the pixel buffer is digested, so hashing a picture stays cheap.
inline constexpr qsizetype kContentHashPixelBytes = 5 * 1024 * 1024;

// MD5 (16 raw bytes) over the start of the decoded pixel buffer; empty for a
// null image.
inline QByteArray contentHash(const QImage &image)
{
    if (image.isNull())
        return {};
    const qsizetype size = std::min<qsizetype>(image.sizeInBytes(), kContentHashPixelBytes);
    return QCryptographicHash::hash(
            QByteArrayView(reinterpret_cast<const char *>(image.constBits()), size), QCryptographicHash::Md5);
}

// The picture as "webp" bytes at the writer's default quality; empty when it cannot be encoded.
inline QByteArray encodeWebp(const QImage &image)
{
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "webp");
    writer.setQuality(-1);
    if (!writer.write(image))
        return {};
    return bytes;
}

// Scales `source` to cover `size` and keeps the middle; an odd surplus leaves
// the extra pixel on the left or top. A null source gives a null image.
inline QImage fitImage(const QImage &source, QSize size)
{
    if (source.isNull())
        return {};
    // Scaled whole, a picture of a far other shape would first grow to many
    // times the result (one of 1 x 8000 pixels to 640 x 5 million): then only
    // its middle part of the result's shape is scaled.
    QImage from = source;
    const QSize covering = source.size().scaled(size, Qt::KeepAspectRatioByExpanding);
    if (qint64(covering.width()) * covering.height() > 4 * qint64(size.width()) * size.height()) {
        QRect part(QPoint(0, 0), size.scaled(source.size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
        part.moveCenter(source.rect().center());
        from = source.copy(part);
    }
    const QImage scaled = from.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QRect target(QPoint(0, 0), size);
    target.translate(scaled.rect().center() - target.center());
    return scaled.copy(target);
}

} // namespace AssetsStorage
