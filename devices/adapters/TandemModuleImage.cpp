#include "devices/adapters/TandemModuleImage.h"

#include <QDebug>
#include <QImageReader>
#include <QLatin1String>

namespace {

constexpr quint8 Rgb565 = 1;

qsizetype rgb565LineBytes(int width)
{
    return (qsizetype(width) * 2 + 3) / 4 * 4;
}

const char *decoderName(quint8 format)
{
    switch (format) {
    case 2:
        return "PNG";
    case 3:
        return "JPG";
    case 4:
        return "WEBP";
    default:
        return nullptr;
    }
}

} // namespace

namespace TandemModuleImage {

std::optional<QImage> decode(quint8 format, quint16 width, quint16 height, const QByteArray &data,
                             const QLoggingCategory &category)
{
    if (format == Rgb565) {
        const qsizetype lineBytes = rgb565LineBytes(width);
        // Qt's allocation limit is in megabytes.
        const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
        const qint64 needed = qint64(lineBytes) * height;
        if (width == 0 || height == 0 || data.size() < needed || (limit > 0 && needed > limit)) {
            qCWarning(category) << "Failed to parse image data using 'RGB565' format.";
            return std::nullopt;
        }
        return QImage(reinterpret_cast<const uchar *>(data.constData()), width, height, lineBytes,
                      QImage::Format_RGB16)
            .copy();
    }
    const char *name = decoderName(format);
    if (!name) {
        qCWarning(category).noquote() << "Failed to parse image format: " << int(format);
        return std::nullopt;
    }
    const QImage decoded = QImage::fromData(data, name);
    if (decoded.isNull()) {
        qCWarning(category).noquote().nospace() << "Failed to parse image data using '" << QLatin1String(name)
                                                << "' format.";
        return std::nullopt;
    }
    return decoded;
}

QByteArray toRgb565(const QImage &image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB16);
    const qsizetype lineBytes = rgb565LineBytes(pixels.width());
    QByteArray data;
    data.reserve(lineBytes * pixels.height());
    for (int y = 0; y < pixels.height(); ++y)
        data.append(reinterpret_cast<const char *>(pixels.constScanLine(y)), lineBytes);
    return data;
}

} // namespace TandemModuleImage
