#include "qml/KeyPictureProvider.h"

#include "foundation/Logging.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace Tavrin::Qml {

NV_LOGGING_CATEGORY(lcKeyPicture, "qml.key_picture")

namespace {

// Finite numbers separated by `separator`, `count` of them; empty otherwise.
QList<qreal> numbers(const QString &text, QChar separator, qsizetype count)
{
    const QStringList parts = text.split(separator);
    if (parts.size() != count)
        return {};
    QList<qreal> values;
    for (const QString &part : parts) {
        bool ok = false;
        const qreal value = part.toDouble(&ok);
        if (!ok || !std::isfinite(value))
            return {};
        values.append(value);
    }
    return values;
}

} // namespace

KeyPictureProvider::KeyPictureProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage KeyPictureProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QStringList parts = id.split(QLatin1Char('/'));
    const QList<qreal> aspect = parts.size() == 4 ? numbers(parts.at(0), QLatin1Char(','), 1) : QList<qreal>();
    const QList<qreal> crop = parts.size() == 4 ? numbers(parts.at(1), QLatin1Char(','), 4) : QList<qreal>();
    const QList<qreal> radius = parts.size() == 4 ? numbers(parts.at(2), QLatin1Char(','), 1) : QList<qreal>();
    // The crop comes from a stored profile: one far outside the picture
    // would ask for a picture of no sensible size.
    const auto withinReach = [](qreal value) { return value >= -1 && value <= 2; };
    if (aspect.isEmpty() || crop.isEmpty() || radius.isEmpty() || aspect.at(0) <= 0 || crop.at(2) <= 0
        || crop.at(3) <= 0 || !std::all_of(crop.cbegin(), crop.cend(), withinReach) || radius.at(0) < 0) {
        qCWarning(lcKeyPicture) << "Refused key picture" << id;
        return {};
    }
    const QImage picture = m_reader.requestImage(parts.at(3), nullptr, requestedSize);
    if (picture.isNull())
        return {};
    QImage image = cut(picture, aspect.at(0), QRectF(crop.at(0), crop.at(1), crop.at(2), crop.at(3)), radius.at(0));
    if (size)
        *size = image.size();
    return image;
}

QImage KeyPictureProvider::cut(const QImage &picture, qreal aspect, const QRectF &crop, qreal radius)
{
    // The part of the picture the area shows, centred, at the area's aspect.
    QRectF shown(QPointF(0, 0), QSizeF(picture.size()));
    if (shown.width() / shown.height() > aspect)
        shown.setWidth(shown.height() * aspect);
    else
        shown.setHeight(shown.width() / aspect);
    shown.moveCenter(QRectF(picture.rect()).center());
    const QRectF cropped(shown.x() + crop.x() * shown.width(), shown.y() + crop.y() * shown.height(),
                         crop.width() * shown.width(), crop.height() * shown.height());

    const QSize side(std::max(1, qRound(cropped.width())), std::max(1, qRound(cropped.height())));
    const QSize outSize = side.boundedTo(QSize(CappedPictureProvider::maxSide, CappedPictureProvider::maxSide));
    QImage image(outSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Only what the picture holds is drawn: a crop beyond it stays clear.
    const QRectF within = cropped.intersected(QRectF(picture.rect()));
    const qreal scaleX = outSize.width() / cropped.width();
    const qreal scaleY = outSize.height() / cropped.height();
    QPainter painter(&image);
    if (!within.isEmpty()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF((within.x() - cropped.x()) * scaleX, (within.y() - cropped.y()) * scaleY,
                                 within.width() * scaleX, within.height() * scaleY),
                          picture, within);
    }
    QImage mask(outSize, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter maskPainter(&mask);
        maskPainter.setRenderHint(QPainter::Antialiasing);
        maskPainter.setPen(Qt::NoPen);
        maskPainter.setBrush(Qt::black);
        const qreal corner = radius * outSize.width();
        maskPainter.drawRoundedRect(QRectF(mask.rect()), corner, corner);
    }
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, mask);
    return image;
}

} // namespace Tavrin::Qml
