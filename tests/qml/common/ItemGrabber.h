#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QVariantList>

class QQuickItem;

namespace TestBench {

// What an item shows on screen, in item pixels (device pixel ratio 1 on the
// offscreen platform). Renders the item's window synchronously.
[[nodiscard]] QImage grabItem(QQuickItem *item);

// The colour that `image` (from grabItem) shows at an item-local point; the
// pixel that contains the point.
[[nodiscard]] QColor colorAt(const QImage &image, const QPointF &point);

// The grabber as QML sees it, "bench.grabber" in every QML test.
class ItemGrabber : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // One grab, then the colour at each item-local point (a list of points).
    Q_INVOKABLE QVariantList colorsAt(QQuickItem *item, const QVariantList &points) const;
    // Saves what the item shows, for looking at a failure.
    Q_INVOKABLE bool save(QQuickItem *item, const QString &fileName) const;
};

} // namespace TestBench
