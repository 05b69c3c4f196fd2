#include "devices/abstraction/ILightings.h"

#include "devices/abstraction/LightingUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_LOGGING_CATEGORY(lcDevProtoLightings, "dev_proto.lightings")

namespace DeviceProtocol {

struct ILightings::Impl
{
    Config config;
    // A bit for each kind of write whose last one was not taken.
    unsigned refused = 0;
};

namespace {
ILightings::Config configOf(const IProtocolPtr &protocol)
{
    const auto config = protocol->manifest().config<DeviceManifest::FeatureId::OnDeviceLightings>();
    NV_ASSERT(config.has_value(), QString());
    return {config->availableEffects, config->frameParameters};
}

Lightings::LightingLayer normalized(const Lightings::LightingLayer &layer, const QString &debugName)
{
    const Lightings::LightingLayer result = LightingUtils::normalizedLayer(layer);
    if (!(result == layer))
        qCWarning(lcDevProtoLightings) << debugName << "Repaired" << layer << "to" << result;
    return result;
}
} // namespace

ILightings::ILightings(const IProtocolPtr &protocol)
    : IFeature(protocol)
    , m_impl(new Impl{configOf(protocol), 0})
{
}

ILightings::~ILightings() = default;

DeviceManifest::FeatureId ILightings::id() const
{
    return DeviceManifest::FeatureId::OnDeviceLightings;
}

QString ILightings::name() const
{
    return QStringLiteral("Lightings");
}

void ILightings::setGeneralLayer(const Lightings::LightingLayer &layer)
{
    writeGeneralLayer(normalized(layer, modelName()));
}

void ILightings::setCustomLayers(const QList<Lightings::LightingLayer> &layers)
{
    QList<Lightings::LightingLayer> accepted;
    accepted.reserve(layers.size());
    for (const Lightings::LightingLayer &layer : layers) {
        // An unassigned custom layer lights nothing: keep it as it is.
        accepted.append(layer.effect == Lightings::LightingEffect::Unassigned ? layer
                                                                               : normalized(layer, modelName()));
    }
    writeCustomLayers(accepted);
}

const QList<Lightings::LightingEffect> &ILightings::availableEffects() const
{
    return impl().config.availableEffects;
}

const DeviceManifest::OnDeviceLightings::FrameParameters &ILightings::frameParameters() const
{
    return impl().config.frameParameters;
}

const ILightings::Config &ILightings::config() const
{
    return impl().config;
}

bool ILightings::hasRefusedWrites() const
{
    return impl().refused != 0;
}

void ILightings::writeEnded(Write write, bool taken)
{
    const bool before = hasRefusedWrites();
    const unsigned bit = 1u << unsigned(write);
    if (taken)
        impl().refused &= ~bit;
    else
        impl().refused |= bit;
    if (hasRefusedWrites() != before)
        emit refusedWritesChanged();
}

} // namespace DeviceProtocol
