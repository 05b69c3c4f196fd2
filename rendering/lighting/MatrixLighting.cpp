#include "rendering/lighting/MatrixLighting.h"

#include "foundation/Logging.h"

NV_LOGGING_CATEGORY(lcMatrixLighting, "lightings.matrix")

#include "rendering/lighting/EffectSupport_p.h"

#include <algorithm>
#include <array>

namespace Lightings {

namespace {

struct Drop
{
    double offset; // start within the cycle, in crossing times
    int column;
};

constexpr std::array<Drop, 23> Drops {{
    {0.0, 0},  {0.33, 2}, {0.0, 4},  {0.33, 6}, {0.16, 8}, {1.33, 1}, {1.33, 3}, {1.5, 5},
    {1.33, 7}, {1.16, 9}, {2.33, 0}, {2.5, 3},  {2.66, 6}, {2.33, 8}, {3.33, 1}, {3.5, 4},
    {3.83, 7}, {3.33, 9}, {4.66, 0}, {4.33, 2}, {4.83, 4}, {4.83, 8}, {5.0, 6},
}};

struct DropTableInfo
{
    int columnCount;
    double maxOffset;
};

const DropTableInfo &dropTableInfo()
{
    static const DropTableInfo info = [] {
        DropTableInfo result {0, 0.0};
        for (const Drop &drop : Drops) {
            result.columnCount = std::max(result.columnCount, drop.column + 1);
            result.maxOffset = std::max(result.maxOffset, drop.offset);
        }
        return result;
    }();
    return info;
}

} // namespace

struct MatrixLighting::Impl
{
    PreparedTransition transition;
    QColor background;
    int direction = ParamsEnumNs::Unknown;
    double angle = 0;
    double speedFactor = 0;
    int brightness = 0;
};

MatrixLighting::MatrixLighting(const LightingParams &p)
{
    auto impl = std::make_unique<Impl>();
    // From the drop's head (0) to the end of its trail (1).
    impl->transition = gradientOf(p, [](const QList<QColor> &colors) -> std::optional<ColorTransition> {
        if (colors.size() != 2)
            return std::nullopt;
        return makeColorTransition({withBrightness(colors[0], 100), withBrightness(colors[1], 100)});
    });
    impl->background = p.colors.size() == 2 ? p.colors[1] : QColor(Qt::black);
    impl->direction = p.direction;
    impl->angle = directionAngle(ParamsEnumNs::Direction(p.direction));
    const int speed = p.speed;
    NV_ASSERT(speed >= MinSpeed && speed <= MaxSpeed, QStringLiteral("Invalid speed %1").arg(speed));
    impl->speedFactor = speed / 100.0;
    checkBrightness(p);
    impl->brightness = p.brightness;
    m_impl = std::move(impl);
}

MatrixLighting::~MatrixLighting() = default;

QList<QColor> MatrixLighting::render(quint64 timeMs, const FrameParams &params, const QBitArray &assignment) const
{
    checkAssignment(params, assignment);
    const Impl &d = *impl();
    const QColor background = withBrightness(d.background, d.brightness);
    const bool vertical = d.direction == ParamsEnumNs::Up || d.direction == ParamsEnumNs::Down;
    const int extent = vertical ? params.boundingRect.height() : params.boundingRect.width();
    // Without depth to cross or columns to fall in there are no drops.
    if (extent <= 0 || params.columnWidth <= 0)
        return fillAssigned(params, assignment, [&](qsizetype) { return background; });

    const DropTableInfo &table = dropTableInfo();
    const QPoint origin = startPoint(params.boundingRect, ParamsEnumNs::Direction(d.direction));
    const int crossing = int(double(extent) / d.speedFactor);
    const int cycle = int((table.maxOffset + 1.0) * double(crossing));
    const quint64 f = timeMs % quint64(cycle);
    const bool afterFirstCycle = timeMs > quint64(cycle);

    return fillAssigned(params, assignment, [&](qsizetype i) {
        const QPoint &p = params.ledPositions[i];
        const int column = (vertical ? p.x() : p.y()) / params.columnWidth % table.columnCount;
        const double h = projectedDistance(origin, p, d.angle);
        for (const Drop &drop : Drops) {
            if (drop.column != column)
                continue;
            const qint64 u = int(h * double(crossing) / double(extent) + drop.offset * double(crossing));
            const qint64 v = u + crossing;
            const qint64 now = qint64(f);
            qint64 w = -1;
            if (u <= now && now <= v)
                w = now - u;
            else if (afterFirstCycle && now < crossing && u <= now + cycle && now + cycle <= v)
                w = now + cycle - u;
            if (w >= 0)
                return withBrightness(d.transition.colorAt(double(w) / double(crossing)), d.brightness);
        }
        return background;
    });
}

} // namespace Lightings
