#include "devices/adapters/TandemAdapters.h"

#include "devices/adapters/TandemBatteryFeature.h"
#include "devices/adapters/TandemBindingFeature.h"
#include "devices/adapters/TandemFactoryResetFeature.h"
#include "devices/adapters/TandemHubFeature.h"
#include "devices/adapters/TandemLightingsFeature.h"
#include "devices/adapters/TandemMediaDockModuleFeature.h"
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

    factory.setAdapterMaker(Adapter::Battery, maker<TandemBatteryFeature>());
    factory.setAdapterMaker(Adapter::FactoryReset, maker<TandemFactoryResetFeature>());
    factory.setAdapterMaker(Adapter::Hub, maker<TandemHubFeature>());
    factory.setAdapterMaker(Adapter::Lightings, maker<TandemLightingsFeature>());
    factory.setAdapterMaker(Adapter::MediaDockModule, maker<TandemMediaDockModuleFeature>());
}
