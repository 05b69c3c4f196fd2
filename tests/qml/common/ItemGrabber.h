#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QVariantList>
#include <QVariantMap>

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
    // One grab, saved to `fileName` (so that what was checked can be looked
    // at), then the colour at each item-local point.
    Q_INVOKABLE QVariantList colorsAtSaved(QQuickItem *item, const QVariantList &points,
                                           const QString &fileName) const;
    // Grabs until every point shows its expected colour (each channel within
    // `tolerance` of 255), for at most five seconds, so that animations
    // end first; saves the last grab to `fileName` and returns its colours.
    Q_INVOKABLE QVariantList colorsOnceMatching(QQuickItem *item, const QVariantList &points,
                                                const QVariantList &expected, int tolerance,
                                                const QString &fileName) const;
    // What the item shows once four grabs in a row agree (for at most five
    // seconds, so that animations end), saved to `fileName`, against the
    // picture in `reference`, pixel by pixel: "sameSize", "maxDifference"
    // (the largest difference of a colour channel, 0 to 255), "differing"
    // (how many pixels differ at all), "compared" (how many were compared)
    // and "lightChange": how much more light the item shows than the
    // reference, summed over every pixel and channel, as a fraction of the
    // reference's (0 for as much). With an `edgeMargin`, only pixels where
    // the reference is flat that far round them (within 2 of each other)
    // are compared: an edge may move by less than the margin, which leaves
    // the light nearly as it was.
    Q_INVOKABLE QVariantMap differenceFrom(QQuickItem *item, const QString &reference, const QString &fileName,
                                           int edgeMargin = 0) const;
    // The colours, alpha kept (not premultiplied), at pixel points of the
    // image in `fileName`, such as an ItemGrabResult saved it.
    Q_INVOKABLE QVariantList pixelsInFile(const QString &fileName, const QVariantList &points) const;
};

} // namespace TestBench
