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
    const QImage scaled = source.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QRect target(QPoint(0, 0), size);
    target.translate(scaled.rect().center() - target.center());
    return scaled.copy(target);
}

} // namespace AssetsStorage
