#pragma once

#include "rendering/lighting/AbstractLighting.h"

#include <memory>

namespace Lightings {

// The colours turn around the centre of the device.
class TornadoLighting final : public AbstractLighting
{
public:
    // The parameters must be valid for this effect (see ParamsValidation.h).
    explicit TornadoLighting(const LightingParams &p);
    ~TornadoLighting() override;

    [[nodiscard]] QList<QColor> render(quint64 timeMs, const FrameParams &params,
                                       const QBitArray &assignment) const override;

private:
    struct Impl;
    const Impl *impl() const { return m_impl.get(); }
    std::unique_ptr<const Impl> m_impl;
};

} // namespace Lightings
