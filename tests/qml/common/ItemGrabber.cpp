#include "qml/common/ItemGrabber.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <array>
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

QVariantMap ItemGrabber::differenceFrom(QQuickItem *item, const QString &reference, const QString &fileName,
                                        int edgeMargin) const
{
    // Steady over a few turns of the event loop, so that an animation a
    // quick scene graph draws between two of them is seen to run.
    QImage image = grabItem(item);
    int alike = 0;
    (void)QTest::qWaitFor(
        [&] {
            const QImage next = grabItem(item);
            alike = !next.isNull() && next == image ? alike + 1 : 0;
            image = next;
            return alike >= 3;
        },
        5000);
    image.save(fileName);
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
    const QImage actual = image.convertToFormat(QImage::Format_RGB32);
    const auto channels = [](QRgb pixel) { return std::array<int, 3>{qRed(pixel), qGreen(pixel), qBlue(pixel)}; };
    // The range of the reference's channels within the margin.
    const auto around = [&](int x, int y, std::array<int, 3> &low, std::array<int, 3> &high) {
        low = {255, 255, 255};
        high = {0, 0, 0};
        for (int dy = -edgeMargin; dy <= edgeMargin; ++dy) {
            for (int dx = -edgeMargin; dx <= edgeMargin; ++dx) {
                if (!expected.valid(x + dx, y + dy))
                    continue;
                const auto wanted = channels(expected.pixel(x + dx, y + dy));
                for (std::size_t c = 0; c < 3; ++c) {
                    low[c] = std::min(low[c], wanted[c]);
                    high[c] = std::max(high[c], wanted[c]);
                }
            }
        }
    };
    int maxDifference = 0;
    int differing = 0;
    int compared = 0;
    double light = 0;
    double referenceLight = 0;
    const bool sameSize = !expected.isNull() && expected.size() == actual.size();
    for (int y = 0; sameSize && y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const auto seen = channels(actual.pixel(x, y));
            const auto wanted = channels(expected.pixel(x, y));
            int difference = 0;
            for (std::size_t c = 0; c < 3; ++c) {
                light += seen[c];
                referenceLight += wanted[c];
            }
            if (edgeMargin > 0) {
                std::array<int, 3> low;
                std::array<int, 3> high;
                around(x, y, low, high);
                if (high[0] - low[0] > 2 || high[1] - low[1] > 2 || high[2] - low[2] > 2)
                    continue;
            }
            for (std::size_t c = 0; c < 3; ++c)
                difference = std::max(difference, std::abs(seen[c] - wanted[c]));
            maxDifference = std::max(maxDifference, difference);
            differing += difference > 0 ? 1 : 0;
            ++compared;
        }
    }
    return {{QStringLiteral("sameSize"), sameSize},
            {QStringLiteral("maxDifference"), maxDifference},
            {QStringLiteral("differing"), differing},
            {QStringLiteral("compared"), compared},
            {QStringLiteral("lightChange"), referenceLight > 0 ? light / referenceLight - 1 : 0.0}};
}

QVariantList ItemGrabber::pixelsInFile(const QString &fileName, const QVariantList &points) const
{
    return colorsIn(QImage(fileName), points);
}

} // namespace TestBench
