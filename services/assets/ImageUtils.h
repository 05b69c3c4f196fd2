#pragma once

#include <QByteArray>
#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QImageWriter>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <algorithm>
#include <cmath>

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

// `image` with straight alpha where its pixels are premultiplied, each
// channel rounded as qUnpremultiply rounds it; any other image as it is.
// Qt's own conversion divides by the processor's approximate reciprocal,
// whose last bits differ between processor makers: a picture's encoded bytes
// would then depend on the machine, and a stored one would not be
// recognised on another.
inline QImage straightAlpha(const QImage &image)
{
    if (!image.hasAlphaChannel() || image.pixelFormat().premultiplied() != QPixelFormat::Premultiplied)
        return image;
    // Widened or reordered, which divides nothing; the copy keeps the
    // picture's colour space and the rest of what the image tells.
    const bool narrow = image.format() == QImage::Format_ARGB32_Premultiplied
                        || image.format() == QImage::Format_RGBA8888_Premultiplied;
    QImage straight = image.convertToFormat(narrow ? QImage::Format_ARGB32_Premultiplied
                                                   : QImage::Format_RGBA64_Premultiplied);
    // Taken apart from `image` here where it shared its pixels.
    if (straight.isNull() || !straight.reinterpretAsFormat(narrow ? QImage::Format_ARGB32 : QImage::Format_RGBA64))
        return {};
    for (int y = 0; y < straight.height(); ++y) {
        if (narrow) {
            auto *line = reinterpret_cast<QRgb *>(straight.scanLine(y));
            for (int x = 0; x < straight.width(); ++x)
                line[x] = qUnpremultiply(line[x]);
        } else {
            auto *line = reinterpret_cast<QRgba64 *>(straight.scanLine(y));
            for (int x = 0; x < straight.width(); ++x)
                line[x] = line[x].unpremultiplied();
        }
    }
    return straight;
}

// Whether some pixel of `image`, of straight alpha, is not opaque; true for
// any format but the two that decoders give a picture with alpha in.
inline bool hasTranslucentPixels(const QImage &image)
{
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGBA64)
        return true;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (image.format() == QImage::Format_ARGB32 ? qAlpha(reinterpret_cast<const QRgb *>(line)[x]) != 255
                                                        : !reinterpret_cast<const QRgba64 *>(line)[x].isOpaque())
                return true;
        }
    }
    return false;
}

// `source` scaled smoothly as QImage::scaled scales it. One with straight
// alpha and pixels that are not opaque is scaled premultiplied and made
// straight again by straightAlpha: Qt scales it premultiplied too, but turns
// it back with its own conversion (straightAlpha says why not). Opaque
// pixels are divided by nothing, and keep Qt's way and their bytes.
inline QImage smoothlyScaled(const QImage &source, QSize size, Qt::AspectRatioMode mode)
{
    // Of its own size already: left as it is, as QImage::scaled leaves it.
    if (source.isNull() || source.size().scaled(size, mode).expandedTo(QSize(1, 1)) == source.size()
        || !source.hasAlphaChannel() || source.pixelFormat().premultiplied() == QPixelFormat::Premultiplied
        || !hasTranslucentPixels(source))
        return source.scaled(size, mode, Qt::SmoothTransformation);
    const QImage premultiplied = source.convertToFormat(source.depth() > 32 ? QImage::Format_RGBA64_Premultiplied
                                                                            : QImage::Format_ARGB32_Premultiplied);
    return straightAlpha(premultiplied.scaled(size, mode, Qt::SmoothTransformation));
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
    if (!writer.write(straightAlpha(image)))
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
    const QImage scaled = smoothlyScaled(from, size, Qt::KeepAspectRatioByExpanding);
    QRect target(QPoint(0, 0), size);
    target.translate(scaled.rect().center() - target.center());
    return scaled.copy(target);
}

// The longest side of a stored picture: one of another shape than the
// store's keeps all of itself for its crop, within this.
inline constexpr int kMaxStoredSide = 2048;

// The size `source` is scaled to whole, its shape kept: covering `size`, no
// side beyond `maxSide` (and none below 1). An empty source gives an empty
// size.
inline QSize coveringSize(QSize source, QSize size, int maxSide)
{
    if (source.isEmpty())
        return {};
    // As QSize::scaled rounds, in 64 bits: the cover of a picture far wider
    // than tall (or taller than wide) passes the range of an int.
    const qint64 sourceWidth = source.width();
    const qint64 sourceHeight = source.height();
    qint64 width = qint64(size.height()) * sourceWidth / sourceHeight;
    qint64 height = size.height();
    if (width < size.width()) {
        width = size.width();
        height = qint64(size.width()) * sourceHeight / sourceWidth;
    }
    if (width > maxSide || height > maxSide) {
        const qint64 boundWidth = qint64(maxSide) * width / height;
        if (boundWidth <= maxSide) {
            width = boundWidth;
            height = maxSide;
        } else {
            height = qint64(maxSide) * height / width;
            width = maxSide;
        }
    }
    return QSize(int(std::max<qint64>(width, 1)), int(std::max<qint64>(height, 1)));
}

// Scales `source` whole to coveringSize(), nothing cut: a wide or a tall
// picture is stored with every part of it. A null source gives a null image.
inline QImage coverImage(const QImage &source, QSize size, int maxSide = kMaxStoredSide)
{
    if (source.isNull())
        return {};
    return smoothlyScaled(source, coveringSize(source.size(), size, maxSide), Qt::IgnoreAspectRatio);
}

// A crop of a picture as fractions of its width and height, kept inside the
// picture and at least half its width or half its height (the crop of a far
// wide picture is narrow); one without area is half the picture each way,
// a side that is no number the whole picture.
inline QRectF normalizedCrop(const QRectF &crop)
{
    const auto finiteOr = [](double value, double fallback) { return std::isfinite(value) ? value : fallback; };
    double width = finiteOr(crop.width(), 1.0);
    double height = finiteOr(crop.height(), 1.0);
    if (width <= 0.0 || height <= 0.0) {
        width = std::clamp(width, 0.5, 1.0);
        height = std::clamp(height, 0.5, 1.0);
    } else {
        width = std::min(width, 1.0);
        height = std::min(height, 1.0);
        const double longer = std::max(width, height);
        if (longer < 0.5) {
            width *= 0.5 / longer;
            height *= 0.5 / longer;
        }
    }
    const double x = std::clamp(finiteOr(crop.x(), 0.0), 0.0, 1.0 - width);
    const double y = std::clamp(finiteOr(crop.y(), 0.0), 0.0, 1.0 - height);
    return {x, y, width, height};
}

} // namespace AssetsStorage
