#include "rendering/svg/SvgParametersGetter.h"

namespace Ui::SvgUtils {

using namespace SvgPainterCommand;

SvgParametersGetter::SvgParametersGetter() = default;
SvgParametersGetter::~SvgParametersGetter() = default;

void SvgParametersGetter::mark(SvgCommandType type, const AbstractSvgCommand &command)
{
    m_parameters.commandType = type;
    m_parameters.coordsAreRelative = command.coordsAreRelative;
}

void SvgParametersGetter::visit(const MoveToCommand &command)
{
    m_parameters.points = command.points;
    mark(MoveTo, command);
}

void SvgParametersGetter::visit(const LineToCommand &command)
{
    m_parameters.points = command.points;
    mark(LineTo, command);
}

void SvgParametersGetter::visit(const HorizontalLineToCommand &command)
{
    m_parameters.coords = command.coords;
    mark(HorizontalLineTo, command);
}

void SvgParametersGetter::visit(const VerticalLineToCommand &command)
{
    m_parameters.coords = command.coords;
    mark(VerticalLineTo, command);
}

void SvgParametersGetter::visit(const CubicToCommand &command)
{
    m_parameters.cubicToParams = command.params;
    mark(CubicTo, command);
}

void SvgParametersGetter::visit(const SmoothCubicToCommand &command)
{
    m_parameters.smoothCubicToParams = command.params;
    mark(SmoothCubicTo, command);
}

void SvgParametersGetter::visit(const QuadToCommand &command)
{
    m_parameters.quadToParams = command.params;
    mark(QuadTo, command);
}

void SvgParametersGetter::visit(const SmoothQuadToCommand &command)
{
    m_parameters.points = command.points;
    mark(SmoothQuadTo, command);
}

void SvgParametersGetter::visit(const ArcToCommand &command)
{
    m_parameters.arcToParams = command.params;
    mark(ArcTo, command);
}

void SvgParametersGetter::visit(const CloseSubpathCommand &)
{
    // A close has no coordinates; its relative flag means nothing.
    m_parameters.commandType = CloseSubpath;
}

void SvgParametersGetter::visit(const AddRoundedRectCommand &command)
{
    m_parameters.topLeft = command.topLeft;
    m_parameters.size = command.size;
    m_parameters.rectRadiusX = command.radiusX;
    m_parameters.rectRadiusY = command.radiusY;
    mark(AddRoundedRect, command);
}

void SvgParametersGetter::visit(const AddCircleCommand &command)
{
    m_parameters.center = command.center;
    m_parameters.ellipseRadiusX = command.radius;
    m_parameters.ellipseRadiusY = command.radius;
    mark(AddCircle, command);
}

void SvgParametersGetter::visit(const AddEllipseCommand &command)
{
    m_parameters.center = command.center;
    m_parameters.ellipseRadiusX = command.radiusX;
    m_parameters.ellipseRadiusY = command.radiusY;
    mark(AddEllipse, command);
}

void SvgParametersGetter::visit(const AddLineCommand &command)
{
    m_parameters.start = command.start;
    m_parameters.end = command.end;
    mark(AddLine, command);
}

void SvgParametersGetter::visit(const AddPolygonCommand &command)
{
    m_parameters.polyPoints = command.points;
    mark(AddPolygon, command);
}

void SvgParametersGetter::visit(const AddPolylineCommand &command)
{
    m_parameters.polyPoints = command.points;
    mark(AddPolyline, command);
}

SvgParameters SvgParametersGetter::parameters() const
{
    return m_parameters;
}

} // namespace Ui::SvgUtils
