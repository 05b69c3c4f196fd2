#include "devices/adapters/TandemAdapters.h"

#include "devices/adapters/TandemBindingFeature.h"
#include "devices/tandem/TandemDeviceFactory.h"

namespace {

template <typename Adapter>
TandemDeviceFactory::AdapterMaker maker()
{
    return [](const std::shared_ptr<ITandemProtocol> &protocol) -> std::shared_ptr<DeviceProtocol::IFeature> {
        return std::make_shared<Adapter>(protocol);
    };
}

} // namespace

void registerTandemAdapters(TandemDeviceFactory &factory)
{
    using Adapter = TandemDeviceFactory::Adapter;
    factory.setAdapterMaker(Adapter::KeyBinding, maker<TandemBindingFeature>());
}
