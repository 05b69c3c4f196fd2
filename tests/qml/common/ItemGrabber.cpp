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

QVariantList ItemGrabber::colorsAt(QQuickItem *item, const QVariantList &points) const
{
    const QImage image = grabItem(item);
    QVariantList colors;
    colors.reserve(points.size());
    for (const QVariant &point : points)
        colors.append(colorAt(image, point.toPointF()));
    return colors;
}

bool ItemGrabber::save(QQuickItem *item, const QString &fileName) const
{
    return grabItem(item).save(fileName);
}

} // namespace TestBench
