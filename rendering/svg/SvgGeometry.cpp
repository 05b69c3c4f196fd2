#include "rendering/svg/SvgGeometry.h"

#include "foundation/Logging.h"
#include "rendering/svg/SvgPathData.h"

NV_LOGGING_CATEGORY(lcSvgBuilder, "svg.builder")

namespace Ui::SvgUtils {

namespace {

template<typename Command, typename Fill>
SvgCommands single(Fill fill)
{
    auto command = std::make_shared<Command>();
    fill(*command);
    return {command};
}

template<class... Ts>
struct Overloaded : Ts...
{
    using Ts::operator()...;
};
template<class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

SvgCommands toSvgCommands(const SvgGeometry &geometry)
{
    return std::visit(
        Overloaded{
            [](std::monostate) { return SvgCommands(); },
            [](const SvgRect &g) {
                return single<AddRoundedRectCommand>([&](auto &c) {
                    c.topLeft = g.topLeft;
                    c.size = g.size;
                    c.radiusX = g.radiusX;
                    c.radiusY = g.radiusY;
                });
            },
            [](const SvgCircle &g) {
                return single<AddCircleCommand>([&](auto &c) {
                    c.center = g.center;
                    c.radius = g.radius;
                });
            },
            [](const SvgEllipse &g) {
                return single<AddEllipseCommand>([&](auto &c) {
                    c.center = g.center;
                    c.radiusX = g.radiusX;
                    c.radiusY = g.radiusY;
                });
            },
            [](const SvgLine &g) {
                return single<AddLineCommand>([&](auto &c) {
                    c.start = g.start;
                    c.end = g.end;
                });
            },
            [](const SvgPolygon &g) { return single<AddPolygonCommand>([&](auto &c) { c.points = g.points; }); },
            [](const SvgPolyline &g) { return single<AddPolylineCommand>([&](auto &c) { c.points = g.points; }); },
            [](const SvgPath &g) {
                try {
                    return parsePathData(g.commands, g.offset);
                } catch (const SvgPathDataError &error) {
                    qCWarning(lcSvgBuilder) << "Path data not drawn:" << error.what();
                    return SvgCommands();
                }
            },
        },
        geometry);
}

void translate(SvgGeometry &geometry, const QPointF &offset)
{
    std::visit(Overloaded{
                   [](std::monostate) {},
                   [&](SvgRect &g) { g.topLeft += offset; },
                   [&](SvgCircle &g) { g.center += offset; },
                   [&](SvgEllipse &g) { g.center += offset; },
                   [&](SvgLine &g) {
                       g.start += offset;
                       g.end += offset;
                   },
                   [&](SvgPolygon &g) {
                       for (QPointF &p : g.points)
                           p += offset;
                   },
                   [&](SvgPolyline &g) {
                       for (QPointF &p : g.points)
                           p += offset;
                   },
                   [&](SvgPath &g) { g.offset += offset; },
               },
               geometry);
}

} // namespace Ui::SvgUtils
