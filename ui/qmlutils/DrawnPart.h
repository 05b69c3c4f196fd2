#pragma once

#include <QImage>
#include <QObject>
#include <QRectF>
#include <QUrl>

namespace Ui {

// The part of a picture its pixels cover, those not fully transparent, in
// fractions of the picture's width and height: so that a screen lays out
// what a picture shows rather than its canvas. Only the program's own
// resources are read, once each, on the GUI thread as an Image reads them;
// any other picture, or one that cannot be read, counts as covered whole.
// No source covers nothing.
class DrawnPart : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    // Changes with the source, even to equal bounds: what covers() says
    // changes with it.
    Q_PROPERTY(QRectF bounds READ bounds NOTIFY boundsChanged)

public:
    using QObject::QObject;

    [[nodiscard]] QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    [[nodiscard]] QRectF bounds() const { return m_bounds; }

    // Whether a pixel drawn lies within `part`, in fractions.
    Q_INVOKABLE bool covers(const QRectF &part) const;

    // The picture's coverage: each pixel's alpha, at a size fine enough for
    // a layout, and null where the picture counts as covered whole.
    struct Coverage
    {
        QImage alpha;
        QRectF bounds;
    };
    static Coverage coverageOf(const QUrl &source);

signals:
    void sourceChanged();
    void boundsChanged();

private:
    QUrl m_source;
    Coverage m_coverage;
    QRectF m_bounds;
};

} // namespace Ui
