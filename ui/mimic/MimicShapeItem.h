#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>

namespace Ui::SvgUtils {
class SvgPainterHelper;
}

namespace Ui::Mimic {

// One key or LED of the LED preview painted as its picture element's shape:
// filled and outlined, antialiased by the painter, its bounding rectangle's
// top-left corner at (padding, padding) so that the outline fits. A colour
// change repaints it at once, outside the scene graph's synchronisation: a
// shape of Qt Quick Shapes asks for another frame while the frame that
// shows its new colour is made (its polish, and the layer it needs for
// antialiasing), so that every lighting frame would be drawn twice.
class MimicShapeItem : public QQuickPaintedItem
{
    Q_OBJECT
    Q_MOC_INCLUDE("rendering/svg/SvgPainterHelper.h")
    Q_PROPERTY(Ui::SvgUtils::SvgPainterHelper *svgHelper READ svgHelper WRITE setSvgHelper NOTIFY svgHelperChanged FINAL)
    Q_PROPERTY(double xScale READ xScale WRITE setXScale NOTIFY xScaleChanged FINAL)
    Q_PROPERTY(double yScale READ yScale WRITE setYScale NOTIFY yScaleChanged FINAL)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY fillColorChanged FINAL)
    Q_PROPERTY(QColor strokeColor READ strokeColor WRITE setStrokeColor NOTIFY strokeColorChanged FINAL)
    // In the item's pixels, not scaled with the shape.
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY strokeWidthChanged FINAL)
    // Free room around the shape for its outline, on each side.
    Q_PROPERTY(double padding READ padding NOTIFY strokeWidthChanged FINAL)

public:
    explicit MimicShapeItem(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    [[nodiscard]] SvgUtils::SvgPainterHelper *svgHelper() const;
    void setSvgHelper(SvgUtils::SvgPainterHelper *helper);
    [[nodiscard]] double xScale() const;
    void setXScale(double scale);
    [[nodiscard]] double yScale() const;
    void setYScale(double scale);
    [[nodiscard]] QColor fillColor() const;
    void setFillColor(const QColor &color);
    [[nodiscard]] QColor strokeColor() const;
    void setStrokeColor(const QColor &color);
    [[nodiscard]] double strokeWidth() const;
    void setStrokeWidth(double width);
    [[nodiscard]] double padding() const;

signals:
    void svgHelperChanged();
    void xScaleChanged();
    void yScaleChanged();
    void fillColorChanged();
    void strokeColorChanged();
    void strokeWidthChanged();

private:
    // Stores a new value, repaints and tells.
    template<typename Value>
    void change(Value &member, const Value &value, void (MimicShapeItem::*changed)());

    QPointer<SvgUtils::SvgPainterHelper> m_helper;
    double m_xScale = 1;
    double m_yScale = 1;
    QColor m_fill = Qt::transparent;
    QColor m_stroke = Qt::transparent;
    double m_strokeWidth = 1;
};

} // namespace Ui::Mimic
