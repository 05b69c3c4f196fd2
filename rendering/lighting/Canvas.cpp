#include "rendering/lighting/Canvas.h"

#include "rendering/lighting/ColorUtils.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_LOGGING_CATEGORY(lcCanvas, "lightings.canvas")

namespace Lightings {

struct Canvas::Impl
{
    QList<Layer> layers;
};

Canvas::Canvas()
    : m_impl(std::make_unique<Impl>())
{
}

Canvas::~Canvas() = default;

void Canvas::addLayer(const QList<QColor> &colors)
{
    impl().layers.append(Layer {QList<QRgb>(colors.size(), 0), QBitArray(colors.size())});
    for (qsizetype i = 0; i < colors.size(); ++i)
        setColor(int(i), colors[i]);
}

void Canvas::setColor(int ledIndex, const QColor &color)
{
    const int alpha = color.alpha();
    NV_ASSERT(alpha >= MinAlpha && alpha <= MaxAlpha, QStringLiteral("Invalid alpha: %1").arg(alpha));
    NV_ASSERT(!impl().layers.empty(), QStringLiteral("No layers"));
    Layer &layer = impl().layers.last();
    NV_ASSERT(ledIndex >= 0 && ledIndex < layer.colors.size(),
              QStringLiteral("Invalid ledIndex: %1 size: %2").arg(ledIndex).arg(layer.colors.size()));
    // A fully transparent colour is stored as 0 whatever its channels, so
    // that transparent layers compose to nothing.
    layer.colors[ledIndex] = alpha == MinAlpha ? 0 : color.rgba();
    layer.painted.setBit(ledIndex);
}

QList<QRgb> Canvas::compose()
{
    QList<Layer> &layers = impl().layers;
    if (layers.isEmpty())
        return {};
    if (layers.size() > 1) {
        QList<QRgb> &merged = layers[0].colors;
        for (qsizetype k = 1; k < layers.size(); ++k) {
            const QList<QRgb> &below = layers[k].colors;
            for (qsizetype j = 0; j < below.size() && j < merged.size(); ++j)
                merged[j] = blendArgb(merged[j], below[j]);
        }
        layers.resize(1);
    }
    QList<QRgb> result = layers[0].colors;
    for (QRgb &value : result)
        value = qPremultiply(value);
    return result;
}

} // namespace Lightings
