#pragma once

#include "rendering/svg/SvgCommands.h"
#include "rendering/svg/SvgParametersGetter.h"

#include <QStringList>

// A command list as short text, e.g. "M(1,2 3,4) l(5,5) Z", so that tables
// of path data can state what they expect in one cell.
namespace SvgDescribe {

inline QString number(double v)
{
    return QString::number(v, 'g', 12);
}

inline QString point(const QPointF &p)
{
    return number(p.x()) + u',' + number(p.y());
}

inline QString describe(const Ui::SvgUtils::AbstractSvgCommand &command)
{
    using namespace Ui::SvgUtils;
    using namespace Ui::SvgUtils::SvgPainterCommand;
    SvgParametersGetter getter;
    command.accept(getter);
    const SvgParameters p = getter.parameters();
    QStringList parts;
    QString letter;
    switch (p.commandType) {
    case MoveTo: letter = "M"; for (auto &q : p.points) parts << point(q); break;
    case LineTo: letter = "L"; for (auto &q : p.points) parts << point(q); break;
    case SmoothQuadTo: letter = "T"; for (auto &q : p.points) parts << point(q); break;
    case HorizontalLineTo: letter = "H"; for (double v : p.coords) parts << number(v); break;
    case VerticalLineTo: letter = "V"; for (double v : p.coords) parts << number(v); break;
    case CubicTo:
        letter = "C";
        for (auto &s : p.cubicToParams) parts << point(s.c1) + u';' + point(s.c2) + u';' + point(s.endPoint);
        break;
    case SmoothCubicTo:
        letter = "S";
        for (auto &s : p.smoothCubicToParams) parts << point(s.c2) + u';' + point(s.endPoint);
        break;
    case QuadTo:
        letter = "Q";
        for (auto &s : p.quadToParams) parts << point(s.c) + u';' + point(s.endPoint);
        break;
    case ArcTo:
        letter = "A";
        for (auto &s : p.arcToParams)
            parts << QStringList{number(s.xRadius), number(s.yRadius), number(s.angle), QString::number(s.isLargeArc),
                                 QString::number(s.isClockwiseTurningArc), number(s.endPointX), number(s.endPointY)}
                         .join(u';');
        break;
    case CloseSubpath: return p.coordsAreRelative ? "z" : "Z";
    default: return "?";
    }
    if (p.coordsAreRelative)
        letter = letter.toLower();
    return letter + u'(' + parts.join(u' ') + u')';
}

inline QString describe(const Ui::SvgUtils::SvgCommands &commands)
{
    QStringList all;
    for (const auto &c : commands)
        all << describe(*c);
    return all.join(u' ');
}

} // namespace SvgDescribe
