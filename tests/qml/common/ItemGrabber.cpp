#include "qml/common/ItemGrabber.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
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

QVariantList ItemGrabber::colorsOnceMatching(QQuickItem *item, const QVariantList &points,
                                             const QVariantList &expected, int tolerance,
                                             const QString &fileName) const
{
    QImage image;
    QVariantList colors;
    const auto matches = [&] {
        image = grabItem(item);
        colors = colorsIn(image, points);
        for (qsizetype i = 0; i < colors.size() && i < expected.size(); ++i) {
            const QColor actual = colors.at(i).value<QColor>();
            const QColor wanted = expected.at(i).value<QColor>();
            if (!actual.isValid() || std::abs(actual.red() - wanted.red()) > tolerance
                || std::abs(actual.green() - wanted.green()) > tolerance
                || std::abs(actual.blue() - wanted.blue()) > tolerance
                || std::abs(actual.alpha() - wanted.alpha()) > tolerance)
                return false;
        }
        return true;
    };
    // The caller compares what was read last, matched or not.
    (void)QTest::qWaitFor(matches, 5000);
    image.save(fileName);
    return colors;
}

QVariantMap ItemGrabber::differenceFrom(QQuickItem *item, const QString &reference, const QString &fileName) const
{
    QImage image = grabItem(item);
    (void)QTest::qWaitFor(
        [&] {
            const QImage next = grabItem(item);
            const bool steady = !next.isNull() && next == image;
            image = next;
            return steady;
        },
        5000);
    image.save(fileName);
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
    const QImage actual = image.convertToFormat(QImage::Format_RGB32);
    int maxDifference = 0;
    int differing = 0;
    const bool sameSize = !expected.isNull() && expected.size() == actual.size();
    for (int y = 0; sameSize && y < actual.height(); ++y) {
        const auto *seen = reinterpret_cast<const QRgb *>(actual.constScanLine(y));
        const auto *wanted = reinterpret_cast<const QRgb *>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            const int difference = std::max({std::abs(qRed(seen[x]) - qRed(wanted[x])),
                                             std::abs(qGreen(seen[x]) - qGreen(wanted[x])),
                                             std::abs(qBlue(seen[x]) - qBlue(wanted[x]))});
            maxDifference = std::max(maxDifference, difference);
            differing += difference > 0 ? 1 : 0;
        }
    }
    return {{QStringLiteral("sameSize"), sameSize},
            {QStringLiteral("maxDifference"), maxDifference},
            {QStringLiteral("differing"), differing}};
}

QVariantList ItemGrabber::pixelsInFile(const QString &fileName, const QVariantList &points) const
{
    return colorsIn(QImage(fileName), points);
}

} // namespace TestBench
