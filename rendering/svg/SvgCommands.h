#pragma once

#include "rendering/svg/SvgParameters.h"

#include <QList>
#include <QPointF>
#include <QSizeF>

#include <memory>

namespace Ui::SvgUtils {

struct SvgCommandsConstVisitor;

// One immutable drawing command; created once with make_shared, then shared.
struct AbstractSvgCommand
{
    virtual ~AbstractSvgCommand() = default;
    virtual void accept(SvgCommandsConstVisitor &visitor) const = 0;

    bool coordsAreRelative = false; // the path-data letter was lower case
};

using SvgCommands = QList<std::shared_ptr<AbstractSvgCommand>>;

struct MoveToCommand;
struct LineToCommand;
struct HorizontalLineToCommand;
struct VerticalLineToCommand;
struct CubicToCommand;
struct SmoothCubicToCommand;
struct QuadToCommand;
struct SmoothQuadToCommand;
struct ArcToCommand;
struct CloseSubpathCommand;
struct AddRoundedRectCommand;
struct AddCircleCommand;
struct AddEllipseCommand;
struct AddLineCommand;
struct AddPolygonCommand;
struct AddPolylineCommand;

struct SvgCommandsConstVisitor
{
    virtual ~SvgCommandsConstVisitor() = default;
    virtual void visit(const MoveToCommand &command) = 0;
    virtual void visit(const LineToCommand &command) = 0;
    virtual void visit(const HorizontalLineToCommand &command) = 0;
    virtual void visit(const VerticalLineToCommand &command) = 0;
    virtual void visit(const CubicToCommand &command) = 0;
    virtual void visit(const SmoothCubicToCommand &command) = 0;
    virtual void visit(const QuadToCommand &command) = 0;
    virtual void visit(const SmoothQuadToCommand &command) = 0;
    virtual void visit(const ArcToCommand &command) = 0;
    virtual void visit(const CloseSubpathCommand &command) = 0;
    virtual void visit(const AddRoundedRectCommand &command) = 0;
    virtual void visit(const AddCircleCommand &command) = 0;
    virtual void visit(const AddEllipseCommand &command) = 0;
    virtual void visit(const AddLineCommand &command) = 0;
    virtual void visit(const AddPolygonCommand &command) = 0;
    virtual void visit(const AddPolylineCommand &command) = 0;
};

// The concrete class dispatches to the visit overload of its own type.
template<typename Derived>
struct SvgCommandBase : AbstractSvgCommand
{
    void accept(SvgCommandsConstVisitor &visitor) const override
    {
        visitor.visit(static_cast<const Derived &>(*this));
    }
};

// The first point starts a subpath, every further one is an implied line.
struct MoveToCommand : SvgCommandBase<MoveToCommand>
{
    QList<QPointF> points;
};

struct LineToCommand : SvgCommandBase<LineToCommand>
{
    QList<QPointF> points;
};

struct HorizontalLineToCommand : SvgCommandBase<HorizontalLineToCommand>
{
    QList<qreal> coords;
};

struct VerticalLineToCommand : SvgCommandBase<VerticalLineToCommand>
{
    QList<qreal> coords;
};

struct CubicToCommand : SvgCommandBase<CubicToCommand>
{
    QList<CubicToCommandParams> params;
};

struct SmoothCubicToCommand : SvgCommandBase<SmoothCubicToCommand>
{
    QList<SmoothCubicToCommandParams> params;
};

struct QuadToCommand : SvgCommandBase<QuadToCommand>
{
    QList<QuadToCommandParams> params;
};

// One end point per segment; the control point is implied.
struct SmoothQuadToCommand : SvgCommandBase<SmoothQuadToCommand>
{
    QList<QPointF> points;
};

struct ArcToCommand : SvgCommandBase<ArcToCommand>
{
    QList<ArcToCommandParams> params;
};

struct CloseSubpathCommand : SvgCommandBase<CloseSubpathCommand>
{
};

struct AddRoundedRectCommand : SvgCommandBase<AddRoundedRectCommand>
{
    QPointF topLeft;
    QSizeF size; // invalid (-1 by -1) by default
    qreal radiusX = 0; // absolute lengths
    qreal radiusY = 0;
};

struct AddCircleCommand : SvgCommandBase<AddCircleCommand>
{
    QPointF center;
    qreal radius = 0;
};

struct AddEllipseCommand : SvgCommandBase<AddEllipseCommand>
{
    QPointF center;
    qreal radiusX = 0;
    qreal radiusY = 0;
};

struct AddLineCommand : SvgCommandBase<AddLineCommand>
{
    QPointF start;
    QPointF end;
};

struct AddPolygonCommand : SvgCommandBase<AddPolygonCommand>
{
    QList<QPointF> points;
};

struct AddPolylineCommand : SvgCommandBase<AddPolylineCommand>
{
    QList<QPointF> points;
};

} // namespace Ui::SvgUtils
