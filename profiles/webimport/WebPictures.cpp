#include "profiles/webimport/WebPictures.h"

#include "services/assets/ImageUtils.h"
#include "services/assets/PictureOrientation.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace WebProfiles::Pictures {

namespace {

// Enough of a header to recognise it in a message, never the picture.
QString headerText(const QString &url)
{
    const qsizetype comma = url.indexOf(u',');
    return (comma < 0 ? url : url.left(comma)).left(64);
}

QImage decodeLimited(const QByteArray &data, const QByteArray &format)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // As the asset stores take imported bytes: the format as its own check
    // of the content knows it, not a bare bitstream its decoder would take.
    if (!reader.canRead())
        return {};
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > kMaxPixelBytes)
        return {};
    // Upright, as the asset stores take a picked file.
    const QImageIOHandler::Transformations orientation = AssetsStorage::readOrientation(reader);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return {};
    if (image.sizeInBytes() > kMaxPixelBytes)
        return {};
    return AssetsStorage::turnUpright(std::move(image), orientation);
}

} // namespace

DecodedImageData decodeImageDataUrl(const QString &url)
{
    const qsizetype comma = url.indexOf(u',');
    if (comma < 0)
        return {};
    const QStringView header = QStringView(url).left(comma);
    QByteArray format;
    if (header.contains(u"image/webp", Qt::CaseInsensitive))
        format = QByteArrayLiteral("WEBP");
    else if (header.contains(u"image/png", Qt::CaseInsensitive))
        format = QByteArrayLiteral("PNG");
    else if (header.contains(u"image/jpeg", Qt::CaseInsensitive))
        format = QByteArrayLiteral("JPEG");
    else
        return {};
    return {format, QByteArray::fromBase64(QStringView(url).mid(comma + 1).toUtf8())};
}

Picture toPicture(const QString &url, const QStringList &path)
{
    const QString element = path.join(u'.');
    const DecodedImageData decoded = decodeImageDataUrl(url);
    if (decoded.format.isEmpty())
        return {{}, element};
    const QImage image = decodeLimited(decoded.data, decoded.format);
    if (image.isNull())
        throw CommonUtils::ValueParsingError(path, QStringLiteral("picture"), headerText(url));
    if (decoded.format == "WEBP")
        return {decoded.data, element};
    QByteArray webp = AssetsStorage::encodeWebp(image);
    if (webp.isEmpty())
        throw CommonUtils::ValueParsingError(path, QStringLiteral("WebP picture"), headerText(url));
    return {webp, element};
}

Picture readPicture(const CommonUtils::JsonObject &reader, QStringView key)
{
    return toPicture(reader.getString(key), reader.keyPath(key));
}

} // namespace WebProfiles::Pictures
