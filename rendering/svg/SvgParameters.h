#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointF>
#include <QSizeF>

namespace Ui::SvgUtils {

namespace SvgPainterCommand {
Q_NAMESPACE

// After Invalid the kinds follow the alphabetical order of their names.
enum EnumType {
    Invalid = 0,
    AddCircle,
    AddEllipse,
    AddLine,
    AddPolygon,
    AddPolyline,
    AddRoundedRect,
    ArcTo,
    CloseSubpath,
    CubicTo,
    HorizontalLineTo,
    LineTo,
    MoveTo,
    QuadTo,
    SmoothCubicTo,
    SmoothQuadTo,
    VerticalLineTo,
};
Q_ENUM_NS(EnumType)
} // namespace SvgPainterCommand

using SvgCommandType = SvgPainterCommand::EnumType;

// Equal when the difference is at most a 10^12th of the smaller magnitude, or
// at most 1e-12 when either value is 0.
[[nodiscard]] bool fuzzyEqual(double a, double b);
[[nodiscard]] bool fuzzyEqual(const QPointF &a, const QPointF &b);

struct CubicToCommandParams
{
    Q_GADGET
    Q_PROPERTY(QPointF c1 MEMBER c1)
    Q_PROPERTY(QPointF c2 MEMBER c2)
    Q_PROPERTY(QPointF endPoint MEMBER endPoint)

public:
    QPointF c1;
    QPointF c2;
    QPointF endPoint;

    friend bool operator==(const CubicToCommandParams &a, const CubicToCommandParams &b)
    {
        return fuzzyEqual(a.c1, b.c1) && fuzzyEqual(a.c2, b.c2) && fuzzyEqual(a.endPoint, b.endPoint);
    }
};

struct SmoothCubicToCommandParams
{
    Q_GADGET
    Q_PROPERTY(QPointF c2 MEMBER c2)
    Q_PROPERTY(QPointF endPoint MEMBER endPoint)

public:
    QPointF c2;
    QPointF endPoint;

    friend bool operator==(const SmoothCubicToCommandParams &a, const SmoothCubicToCommandParams &b)
    {
        return fuzzyEqual(a.c2, b.c2) && fuzzyEqual(a.endPoint, b.endPoint);
    }
};

struct QuadToCommandParams
{
    Q_GADGET
    Q_PROPERTY(QPointF c MEMBER c)
    Q_PROPERTY(QPointF endPoint MEMBER endPoint)

public:
    QPointF c;
    QPointF endPoint;

    friend bool operator==(const QuadToCommandParams &a, const QuadToCommandParams &b)
    {
        return fuzzyEqual(a.c, b.c) && fuzzyEqual(a.endPoint, b.endPoint);
    }
};

// The seven numbers of one path-data arc group, in their order.
struct ArcToCommandParams
{
    Q_GADGET
    Q_PROPERTY(double xRadius MEMBER xRadius)
    Q_PROPERTY(double yRadius MEMBER yRadius)
    Q_PROPERTY(double angle MEMBER angle)
    Q_PROPERTY(bool isLargeArc MEMBER isLargeArc)
    Q_PROPERTY(bool isClockwiseTurningArc MEMBER isClockwiseTurningArc)
    Q_PROPERTY(double endPointX MEMBER endPointX)
    Q_PROPERTY(double endPointY MEMBER endPointY)

public:
    double xRadius = 0;
    double yRadius = 0;
    double angle = 0; // degrees, as written
    bool isLargeArc = false;
    bool isClockwiseTurningArc = false; // clockwise on screen (y axis down)
    double endPointX = 0;
    double endPointY = 0;

    friend bool operator==(const ArcToCommandParams &a, const ArcToCommandParams &b)
    {
        return fuzzyEqual(a.xRadius, b.xRadius) && fuzzyEqual(a.yRadius, b.yRadius)
            && fuzzyEqual(a.angle, b.angle) && a.isLargeArc == b.isLargeArc
            && a.isClockwiseTurningArc == b.isClockwiseTurningArc
            && fuzzyEqual(a.endPointX, b.endPointX) && fuzzyEqual(a.endPointY, b.endPointY);
    }
};

// An arc as QPainterPath::arcTo takes it: degrees, counter-clockwise positive.
struct QtCompatibleArcToCommandParams
{
    Q_GADGET
    Q_PROPERTY(QPointF center MEMBER center)
    Q_PROPERTY(double radiusX MEMBER radiusX)
    Q_PROPERTY(double radiusY MEMBER radiusY)
    Q_PROPERTY(double startAngle MEMBER startAngle)
    Q_PROPERTY(double sweepLength MEMBER sweepLength)
    Q_PROPERTY(QPointF endPoint MEMBER endPoint)

public:
    QPointF center;
    double radiusX = 0;
    double radiusY = 0;
    double startAngle = 0;
    double sweepLength = 0;
    QPointF endPoint; // absolute

    friend bool operator==(const QtCompatibleArcToCommandParams &a, const QtCompatibleArcToCommandParams &b)
    {
        return fuzzyEqual(a.center, b.center) && fuzzyEqual(a.radiusX, b.radiusX)
            && fuzzyEqual(a.radiusY, b.radiusY) && fuzzyEqual(a.startAngle, b.startAngle)
            && fuzzyEqual(a.sweepLength, b.sweepLength) && fuzzyEqual(a.endPoint, b.endPoint);
    }
};

// One command of any kind, flat, as QML reads it; commandType tells which
// fields are filled.
struct SvgParameters
{
    Q_GADGET
    Q_PROPERTY(QList<QPointF> points MEMBER points)
    Q_PROPERTY(QList<qreal> coords MEMBER coords)
    Q_PROPERTY(QList<Ui::SvgUtils::CubicToCommandParams> cubicToParams MEMBER cubicToParams)
    Q_PROPERTY(QList<Ui::SvgUtils::SmoothCubicToCommandParams> smoothCubicToParams MEMBER smoothCubicToParams)
    Q_PROPERTY(QList<Ui::SvgUtils::QuadToCommandParams> quadToParams MEMBER quadToParams)
    Q_PROPERTY(QList<Ui::SvgUtils::ArcToCommandParams> arcToParams MEMBER arcToParams)
    Q_PROPERTY(QPointF topLeft MEMBER topLeft)
    Q_PROPERTY(QSizeF size MEMBER size)
    Q_PROPERTY(double rectRadiusX MEMBER rectRadiusX)
    Q_PROPERTY(double rectRadiusY MEMBER rectRadiusY)
    Q_PROPERTY(QPointF center MEMBER center)
    Q_PROPERTY(double ellipseRadiusX MEMBER ellipseRadiusX)
    Q_PROPERTY(double ellipseRadiusY MEMBER ellipseRadiusY)
    Q_PROPERTY(QPointF start MEMBER start)
    Q_PROPERTY(QPointF end MEMBER end)
    Q_PROPERTY(QList<QPointF> polyPoints MEMBER polyPoints)
    Q_PROPERTY(bool coordsAreRelative MEMBER coordsAreRelative)
    Q_PROPERTY(Ui::SvgUtils::SvgPainterCommand::EnumType commandType MEMBER commandType)

public:
    QList<QPointF> points;
    QList<qreal> coords;
    QList<CubicToCommandParams> cubicToParams;
    QList<SmoothCubicToCommandParams> smoothCubicToParams;
    QList<QuadToCommandParams> quadToParams;
    QList<ArcToCommandParams> arcToParams;
    QPointF topLeft;
    QSizeF size;
    double rectRadiusX = 0;
    double rectRadiusY = 0;
    QPointF center;
    double ellipseRadiusX = 0;
    double ellipseRadiusY = 0;
    QPointF start;
    QPointF end;
    QList<QPointF> polyPoints;
    bool coordsAreRelative = false;
    SvgCommandType commandType = SvgPainterCommand::Invalid;
};

// Turns an SVG arc given by its end point into centre, radii, start angle and
// sweep. Impossible arcs (radii too small, zero radii, equal end points) give
// non-finite centre and angles; radii and end point are always filled in.
[[nodiscard]] QtCompatibleArcToCommandParams toQtCompatibleArcToParams(const ArcToCommandParams &params,
                                                                       const QPointF &cursorPosition,
                                                                       bool coordsAreRelative);

// Registers the parameter types and their lists with the meta-type system.
// Idempotent and cheap after the first call.
void registerSvgMetaTypes();

} // namespace Ui::SvgUtils

Q_DECLARE_METATYPE(Ui::SvgUtils::CubicToCommandParams)
Q_DECLARE_METATYPE(Ui::SvgUtils::SmoothCubicToCommandParams)
Q_DECLARE_METATYPE(Ui::SvgUtils::QuadToCommandParams)
Q_DECLARE_METATYPE(Ui::SvgUtils::ArcToCommandParams)
Q_DECLARE_METATYPE(Ui::SvgUtils::QtCompatibleArcToCommandParams)
Q_DECLARE_METATYPE(Ui::SvgUtils::SvgParameters)
