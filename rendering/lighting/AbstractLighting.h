#pragma once

#include "rendering/lighting/LightingParams.h"

#include <QBitArray>
#include <QColor>
#include <QList>

namespace Lightings {

// A software lighting effect: one colour per LED for a moment of the
// player's clock. Effects never change after construction, so `render` may
// run on any thread.
struct AbstractLighting
{
    virtual ~AbstractLighting() = default;
    // One entry per LED of `params`; LEDs whose `assignment` bit is clear are
    // fully transparent.
    [[nodiscard]] virtual QList<QColor> render(quint64 timeMs, const FrameParams &params,
                                               const QBitArray &assignment) const = 0;
    // Whether `render` gives other colours at other times or after key
    // presses; a player whose effects all stay the same renders them once.
    [[nodiscard]] virtual bool changesOverTime() const { return true; }
};

} // namespace Lightings
