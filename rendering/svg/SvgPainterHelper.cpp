#include "rendering/svg/SvgPainterHelper.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "rendering/svg/PainterPathBuilder.h"
#include "rendering/svg/SvgParametersGetter.h"

NV_LOGGING_CATEGORY(lcSvgHelper, "ui.svg.helper")

namespace Ui::SvgUtils {

struct SvgPainterHelper::Impl
{
    SvgCommands commands;
    QPainterPath path;
    QRectF boundingRect;
    qint32 currentIndex = -1;
};

SvgPainterHelper::SvgPainterHelper(QObject *parent) : QObject(parent), m_impl(std::make_unique<Impl>())
{
    registerSvgMetaTypes();
}

SvgPainterHelper::SvgPainterHelper(const SvgGeometry &geometry, QObject *parent) : SvgPainterHelper(parent)
{
    NV_ASSERT(!std::holds_alternative<std::monostate>(geometry), QString());
    impl().commands = toSvgCommands(geometry);
    impl().path = buildPainterPath(impl().commands);
    // Exact bounds of what is drawn, not of the control points.
    impl().boundingRect = impl().path.boundingRect();
}

SvgPainterHelper::~SvgPainterHelper() = default;

QRectF SvgPainterHelper::boundingRect() const
{
    return impl().boundingRect;
}

const SvgCommands &SvgPainterHelper::commands() const
{
    return impl().commands;
}

const QPainterPath &SvgPainterHelper::path() const
{
    return impl().path;
}

bool SvgPainterHelper::hasNextCommand() const
{
    return qint64(impl().currentIndex) < qint64(impl().commands.size()) - 1;
}

SvgParameters SvgPainterHelper::getNextCommandParameters()
{
    NV_ASSERT(hasNextCommand(), QString());
    ++impl().currentIndex;
    SvgParametersGetter getter;
    impl().commands[impl().currentIndex]->accept(getter);
    return getter.parameters();
}

void SvgPainterHelper::reset()
{
    impl().currentIndex = -1;
}

bool SvgPainterHelper::containsPoint(const QPointF &p) const
{
    // The cheap rejection first. Edges count; a rectangle without width or
    // height holds no point.
    if (!impl().boundingRect.contains(p))
        return false;
    return impl().path.contains(p);
}

QtCompatibleArcToCommandParams SvgPainterHelper::toQtCompatibleArcToParams(const ArcToCommandParams &params,
                                                                           const QPointF &cursorPosition,
                                                                           bool coordsAreRelative) const
{
    return Ui::SvgUtils::toQtCompatibleArcToParams(params, cursorPosition, coordsAreRelative);
}

} // namespace Ui::SvgUtils
