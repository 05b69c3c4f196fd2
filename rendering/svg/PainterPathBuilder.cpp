#include "rendering/svg/PainterPathBuilder.h"

#include <QPolygonF>

namespace Ui::SvgUtils {

PainterPathBuilder::PainterPathBuilder() = default;
PainterPathBuilder::~PainterPathBuilder() = default;

QPointF PainterPathBuilder::absolute(const QPointF &p, bool relative) const
{
    return relative ? p + m_cursorPosition : p;
}

QPointF PainterPathBuilder::reflection() const
{
    return m_hasCurveControl ? 2 * m_cursorPosition - m_curveControl : m_cursorPosition;
}

void PainterPathBuilder::lineTo(const QPointF &p)
{
    m_path.lineTo(p);
    m_cursorPosition = p;
}

void PainterPathBuilder::visit(const MoveToCommand &command)
{
    for (qsizetype i = 0; i < command.points.size(); ++i) {
        const QPointF p = absolute(command.points[i], command.coordsAreRelative);
        if (i == 0) {
            m_path.moveTo(p);
            m_cursorPosition = p;
            m_subpathStart = p;
        } else {
            lineTo(p);
        }
    }
    m_hasCurveControl = false;
}

void PainterPathBuilder::visit(const LineToCommand &command)
{
    for (const QPointF &q : command.points)
        lineTo(absolute(q, command.coordsAreRelative));
    m_hasCurveControl = false;
}

void PainterPathBuilder::visit(const HorizontalLineToCommand &command)
{
    for (qreal x : command.coords)
        lineTo(QPointF(command.coordsAreRelative ? x + m_cursorPosition.x() : x, m_cursorPosition.y()));
    m_hasCurveControl = false;
}

void PainterPathBuilder::visit(const VerticalLineToCommand &command)
{
    for (qreal y : command.coords)
        lineTo(QPointF(m_cursorPosition.x(), command.coordsAreRelative ? y + m_cursorPosition.y() : y));
    m_hasCurveControl = false;
}

void PainterPathBuilder::visit(const CubicToCommand &command)
{
    for (const CubicToCommandParams &s : command.params) {
        const QPointF c1 = absolute(s.c1, command.coordsAreRelative);
        const QPointF c2 = absolute(s.c2, command.coordsAreRelative);
        const QPointF e = absolute(s.endPoint, command.coordsAreRelative);
        m_path.cubicTo(c1, c2, e);
        m_cursorPosition = e;
        m_curveControl = c2;
        m_hasCurveControl = true;
    }
}

void PainterPathBuilder::visit(const SmoothCubicToCommand &command)
{
    for (const SmoothCubicToCommandParams &s : command.params) {
        const QPointF c1 = reflection();
        const QPointF c2 = absolute(s.c2, command.coordsAreRelative);
        const QPointF e = absolute(s.endPoint, command.coordsAreRelative);
        m_path.cubicTo(c1, c2, e);
        m_cursorPosition = e;
        m_curveControl = c2;
        m_hasCurveControl = true;
    }
}

void PainterPathBuilder::visit(const QuadToCommand &command)
{
    for (const QuadToCommandParams &s : command.params) {
        const QPointF c = absolute(s.c, command.coordsAreRelative);
        const QPointF e = absolute(s.endPoint, command.coordsAreRelative);
        m_path.quadTo(c, e);
        m_cursorPosition = e;
        m_curveControl = c;
        m_hasCurveControl = true;
    }
}

void PainterPathBuilder::visit(const SmoothQuadToCommand &command)
{
    for (const QPointF &q : command.points) {
        const QPointF c = reflection();
        const QPointF e = absolute(q, command.coordsAreRelative);
        m_path.quadTo(c, e);
        m_cursorPosition = e;
        m_curveControl = c;
        m_hasCurveControl = true;
    }
}

void PainterPathBuilder::visit(const ArcToCommand &command)
{
    for (const ArcToCommandParams &s : command.params) {
        const QtCompatibleArcToCommandParams q = toQtCompatibleArcToParams(s, m_cursorPosition, command.coordsAreRelative);
        // Impossible arcs come back non-finite: nothing is drawn (arcTo would
        // warn and ignore them), the cursor still moves on.
        if (qIsFinite(q.center.x()) && qIsFinite(q.center.y()) && qIsFinite(q.startAngle) && qIsFinite(q.sweepLength))
            m_path.arcTo(QRectF(q.center.x() - q.radiusX, q.center.y() - q.radiusY, 2 * q.radiusX, 2 * q.radiusY),
                         q.startAngle, q.sweepLength);
        m_cursorPosition = q.endPoint;
    }
    m_hasCurveControl = false;
}

void PainterPathBuilder::visit(const CloseSubpathCommand &)
{
    m_path.closeSubpath();
    // The path itself continues from the start of the closed subpath, so a
    // relative command after the close must too.
    m_cursorPosition = m_subpathStart;
    m_hasCurveControl = false;
}

void PainterPathBuilder::visit(const AddRoundedRectCommand &command)
{
    m_path.addRoundedRect(QRectF(command.topLeft, command.size), command.radiusX, command.radiusY, Qt::AbsoluteSize);
}

void PainterPathBuilder::visit(const AddCircleCommand &command)
{
    m_path.addEllipse(command.center, command.radius, command.radius);
}

void PainterPathBuilder::visit(const AddEllipseCommand &command)
{
    m_path.addEllipse(command.center, command.radiusX, command.radiusY);
}

void PainterPathBuilder::visit(const AddLineCommand &command)
{
    m_path.moveTo(command.start);
    m_path.lineTo(command.end);
}

void PainterPathBuilder::visit(const AddPolygonCommand &command)
{
    m_path.addPolygon(QPolygonF(command.points));
}

void PainterPathBuilder::visit(const AddPolylineCommand &command)
{
    // Like the polygon: no points, nothing added.
    if (command.points.isEmpty())
        return;
    m_path.moveTo(command.points.front());
    for (qsizetype i = 1; i < command.points.size(); ++i)
        m_path.lineTo(command.points[i]);
}

QPainterPath PainterPathBuilder::path() const
{
    return m_path;
}

QPainterPath buildPainterPath(const SvgCommands &commands)
{
    PainterPathBuilder builder;
    for (const auto &command : commands)
        command->accept(builder);
    return builder.path();
}

QPainterPath toPainterPath(const SvgGeometry &geometry)
{
    return buildPainterPath(toSvgCommands(geometry));
}

} // namespace Ui::SvgUtils
