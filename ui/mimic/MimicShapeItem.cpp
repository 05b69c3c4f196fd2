#include "ui/mimic/MimicShapeItem.h"

#include "rendering/svg/SvgPainterHelper.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace Ui::Mimic {

MimicShapeItem::MimicShapeItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void MimicShapeItem::paint(QPainter *painter)
{
    if (!m_helper)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = m_helper->boundingRect();
    QTransform place;
    place.translate(padding(), padding());
    place.scale(m_xScale, m_yScale);
    place.translate(-bounds.x(), -bounds.y());
    const QPainterPath path = place.map(m_helper->path());
    painter->fillPath(path, m_fill);
    if (m_stroke.alpha() > 0 && m_strokeWidth > 0)
        painter->strokePath(path, QPen(m_stroke, m_strokeWidth));
}

template<typename Value>
void MimicShapeItem::change(Value &member, const Value &value, void (MimicShapeItem::*changed)())
{
    if (member == value)
        return;
    member = value;
    update();
    emit(this->*changed)();
}

SvgUtils::SvgPainterHelper *MimicShapeItem::svgHelper() const
{
    return m_helper;
}

void MimicShapeItem::setSvgHelper(SvgUtils::SvgPainterHelper *helper)
{
    if (m_helper == helper)
        return;
    m_helper = helper;
    update();
    emit svgHelperChanged();
}

double MimicShapeItem::xScale() const
{
    return m_xScale;
}

void MimicShapeItem::setXScale(double scale)
{
    change(m_xScale, scale, &MimicShapeItem::xScaleChanged);
}

double MimicShapeItem::yScale() const
{
    return m_yScale;
}

void MimicShapeItem::setYScale(double scale)
{
    change(m_yScale, scale, &MimicShapeItem::yScaleChanged);
}

QColor MimicShapeItem::fillColor() const
{
    return m_fill;
}

void MimicShapeItem::setFillColor(const QColor &color)
{
    change(m_fill, color, &MimicShapeItem::fillColorChanged);
}

QColor MimicShapeItem::strokeColor() const
{
    return m_stroke;
}

void MimicShapeItem::setStrokeColor(const QColor &color)
{
    change(m_stroke, color, &MimicShapeItem::strokeColorChanged);
}

double MimicShapeItem::strokeWidth() const
{
    return m_strokeWidth;
}

void MimicShapeItem::setStrokeWidth(double width)
{
    change(m_strokeWidth, width, &MimicShapeItem::strokeWidthChanged);
}

double MimicShapeItem::padding() const
{
    return std::ceil(m_strokeWidth / 2) + 1;
}

} // namespace Ui::Mimic
