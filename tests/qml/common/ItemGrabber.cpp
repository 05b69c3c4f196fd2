#include "qml/common/ItemGrabber.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>

namespace TestBench {

QImage grabItem(QQuickItem *item)
{
    if (!item || !item->window())
        return {};
    const QImage window = item->window()->grabWindow();
    const qreal ratio = window.devicePixelRatio();
    const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRect pixels(QPoint(int(std::floor(scene.left() * ratio)), int(std::floor(scene.top() * ratio))),
                       QSize(int(std::ceil(scene.width() * ratio)), int(std::ceil(scene.height() * ratio))));
    QImage image = window.copy(pixels);
    image.setDevicePixelRatio(ratio);
    return image;
}

QColor colorAt(const QImage &image, const QPointF &point)
{
    const qreal ratio = image.devicePixelRatio();
    const QPoint pixel(int(std::floor(point.x() * ratio)), int(std::floor(point.y() * ratio)));
    if (!image.rect().contains(pixel))
        return {};
    return image.pixelColor(pixel);
}

namespace {

QVariantList colorsIn(const QImage &image, const QVariantList &points)
{
    QVariantList colors;
    colors.reserve(points.size());
    for (const QVariant &point : points)
        colors.append(colorAt(image, point.toPointF()));
    return colors;
}

} // namespace

QVariantList ItemGrabber::colorsAt(QQuickItem *item, const QVariantList &points) const
{
    return colorsIn(grabItem(item), points);
}

bool ItemGrabber::save(QQuickItem *item, const QString &fileName) const
{
    return grabItem(item).save(fileName);
}

QVariantList ItemGrabber::colorsAtSaved(QQuickItem *item, const QVariantList &points, const QString &fileName) const
{
    const QImage image = grabItem(item);
    image.save(fileName);
    return colorsIn(image, points);
}

QVariantList ItemGrabber::pixelsOf(const QImage &image, const QVariantList &points, const QString &fileName) const
{
    image.save(fileName);
    return colorsIn(image, points);
}

} // namespace TestBench
