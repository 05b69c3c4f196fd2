#include "devices/abstraction/IBindings.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_LOGGING_CATEGORY(lcDevProtoBindings, "dev_proto.bindings")

namespace DeviceProtocol {

struct IBindings::Impl
{
    QList<Bindings::BindingLayer> availableBindingLayers;
};

namespace {
QList<Bindings::BindingLayer> layersOf(const IProtocolPtr &protocol)
{
    const auto config = protocol->manifest().config<DeviceManifest::FeatureId::KeyBinding>();
    NV_ASSERT(config.has_value(), QString());
    return config->availableBindingLayers;
}
} // namespace

IBindings::IBindings(const IProtocolPtr &protocol)
    : IFeature(protocol)
    , m_impl(new Impl{layersOf(protocol)})
{
}

IBindings::~IBindings() = default;

DeviceManifest::FeatureId IBindings::id() const
{
    return DeviceManifest::FeatureId::KeyBinding;
}

QString IBindings::name() const
{
    return QStringLiteral("Bindings");
}

const QList<Bindings::BindingLayer> &IBindings::availableBindingLayers() const
{
    return impl().availableBindingLayers;
}

} // namespace DeviceProtocol
