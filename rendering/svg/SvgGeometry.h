#pragma once

#include "rendering/svg/SvgCommands.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <variant>

namespace Ui::SvgUtils {

struct SvgRect
{
    QPointF topLeft;
    QSizeF size;
    qreal radiusX = 0; // absolute lengths, 0 for square corners
    qreal radiusY = 0;
};

struct SvgCircle
{
    QPointF center;
    qreal radius = 0;
};

struct SvgEllipse
{
    QPointF center;
    qreal radiusX = 0;
    qreal radiusY = 0;
};

struct SvgLine
{
    QPointF start;
    QPointF end;
};

struct SvgPolygon
{
    QList<QPointF> points;
};

struct SvgPolyline
{
    QList<QPointF> points;
};

// Path data and the offset the parser adds to its coordinates.
struct SvgPath
{
    QPointF offset;
    QString commands;
};

// Alternatives 1 to 7 follow the device layout's geometry item types Rect to
// Path (index = type + 1).
using SvgGeometry = std::variant<std::monostate, SvgRect, SvgCircle, SvgEllipse, SvgLine, SvgPolygon,
                                 SvgPolyline, SvgPath>;

// New command objects on every call. Path data that does not parse gives an
// empty list and a warning: it is checked where it enters the program, so
// this is the last line of defence at draw time.
[[nodiscard]] SvgCommands toSvgCommands(const SvgGeometry &geometry);

// Moves the geometry in place; a path moves through its offset.
void translate(SvgGeometry &geometry, const QPointF &offset);

} // namespace Ui::SvgUtils
