#include "qml/TintedIconProvider.h"

#include "foundation/Logging.h"

#include <QColor>
#include <QImageReader>
#include <QUrl>

namespace Tavrin::Qml {

NV_LOGGING_CATEGORY(lcTintedIcon, "qml.tinted_icon")

TintedIconProvider::TintedIconProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage TintedIconProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // The colour holds no '/', encoded or not.
    const qsizetype slash = id.indexOf(QLatin1Char('/'));
    const QColor color(QUrl::fromPercentEncoding(id.left(slash).toUtf8()));
    const QUrl source(QUrl::fromPercentEncoding(id.mid(slash + 1).toUtf8()));
    QString path;
    if (source.isLocalFile())
        path = source.toLocalFile();
    else if (source.scheme() == QLatin1String("qrc"))
        path = QLatin1Char(':') + source.path();
    if (slash < 0 || !color.isValid() || path.isEmpty()) {
        qCWarning(lcTintedIcon) << "Refused icon" << id;
        return {};
    }
    QImageReader reader(path);
    // Within the requested size, its aspect kept, as Qt Quick reads a
    // picture for a source size.
    const QSize natural = reader.size();
    if (requestedSize.width() > 0 && requestedSize.height() > 0)
        reader.setScaledSize(natural.isValid() ? natural.scaled(requestedSize, Qt::KeepAspectRatio) : requestedSize);
    const QImage image = reader.read();
    if (image.isNull()) {
        qCWarning(lcTintedIcon) << "Cannot read icon" << path << ":" << reader.errorString();
        return {};
    }
    if (size)
        *size = image.size();
    return tinted(image, color);
}

QImage TintedIconProvider::tinted(const QImage &image, const QColor &color)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    const float amount = color.alphaF();
    const float red = color.redF() * 255.0F;
    const float green = color.greenF() * 255.0F;
    const float blue = color.blueF() * 255.0F;
    const auto mix = [amount](int own, float target) { return qRound(float(own) + (target - float(own)) * amount); };
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb pixel = line[x];
            line[x] = qRgba(mix(qRed(pixel), red), mix(qGreen(pixel), green), mix(qBlue(pixel), blue), qAlpha(pixel));
        }
    }
    return result;
}

} // namespace Tavrin::Qml
