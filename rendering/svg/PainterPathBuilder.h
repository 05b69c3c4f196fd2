#pragma once

#include "rendering/svg/SvgCommands.h"
#include "rendering/svg/SvgGeometry.h"

#include <QPainterPath>

namespace Ui::SvgUtils {

// Builds the painter path of one command list. Between commands it keeps the
// current point, the start of the current subpath (where a close returns)
// and the last curve control point, which give relative coordinates and
// smooth curves their path-data meaning. One builder per list.
class PainterPathBuilder : public SvgCommandsConstVisitor
{
public:
    PainterPathBuilder();
    ~PainterPathBuilder() override;

    void visit(const MoveToCommand &command) override;
    void visit(const LineToCommand &command) override;
    void visit(const HorizontalLineToCommand &command) override;
    void visit(const VerticalLineToCommand &command) override;
    void visit(const CubicToCommand &command) override;
    void visit(const SmoothCubicToCommand &command) override;
    void visit(const QuadToCommand &command) override;
    void visit(const SmoothQuadToCommand &command) override;
    void visit(const ArcToCommand &command) override;
    void visit(const CloseSubpathCommand &command) override;
    void visit(const AddRoundedRectCommand &command) override;
    void visit(const AddCircleCommand &command) override;
    void visit(const AddEllipseCommand &command) override;
    void visit(const AddLineCommand &command) override;
    void visit(const AddPolygonCommand &command) override;
    void visit(const AddPolylineCommand &command) override;

    [[nodiscard]] QPainterPath path() const;

private:
    QPointF absolute(const QPointF &p, bool relative) const;
    QPointF reflection() const;
    void lineTo(const QPointF &p);

    QPainterPath m_path;
    QPointF m_cursorPosition;
    QPointF m_subpathStart;
    QPointF m_curveControl;
    bool m_hasCurveControl = false;
};

[[nodiscard]] QPainterPath buildPainterPath(const SvgCommands &commands);
[[nodiscard]] QPainterPath toPainterPath(const SvgGeometry &geometry);

} // namespace Ui::SvgUtils
