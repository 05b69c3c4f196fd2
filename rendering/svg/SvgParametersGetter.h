#pragma once

#include "rendering/svg/SvgCommands.h"
#include "rendering/svg/SvgParameters.h"

namespace Ui::SvgUtils {

// Copies one visited command into a flat SvgParameters record. A visit sets
// only its command's fields, so use a fresh getter per command.
class SvgParametersGetter : public SvgCommandsConstVisitor
{
public:
    SvgParametersGetter();
    ~SvgParametersGetter() override;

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

    [[nodiscard]] SvgParameters parameters() const;

private:
    void mark(SvgCommandType type, const AbstractSvgCommand &command);

    SvgParameters m_parameters;
};

} // namespace Ui::SvgUtils
