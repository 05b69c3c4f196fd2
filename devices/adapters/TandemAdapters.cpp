#include "devices/adapters/TandemAdapters.h"

#include "devices/adapters/TandemBatteryFeature.h"
#include "devices/adapters/TandemBindingFeature.h"
#include "devices/adapters/TandemFactoryResetFeature.h"
#include "devices/adapters/TandemHubFeature.h"
#include "devices/adapters/TandemKeyboardFeature.h"
#include "devices/adapters/TandemLayoutFeature.h"
#include "devices/adapters/TandemLightingsFeature.h"
#include "devices/adapters/TandemMacrosFeature.h"
#include "devices/adapters/TandemMediaDockModuleFeature.h"
#include "devices/adapters/TandemMouseFeature.h"
#include "devices/adapters/TandemNumpadModuleFeature.h"
#include "devices/adapters/TandemPollingRateFeature.h"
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
    factory.setAdapterMaker(Adapter::DeviceLayout, maker<TandemLayoutFeature>());
    factory.setAdapterMaker(Adapter::Macros, maker<TandemMacrosFeature>());
    factory.setAdapterMaker(Adapter::KeyBinding, maker<TandemBindingFeature>());
    factory.setAdapterMaker(Adapter::PollingRate, maker<TandemPollingRateFeature>());
    factory.setAdapterMaker(Adapter::Keyboard, maker<TandemKeyboardFeature>());

    factory.setAdapterMaker(Adapter::Battery, maker<TandemBatteryFeature>());
    factory.setAdapterMaker(Adapter::FactoryReset, maker<TandemFactoryResetFeature>());
    factory.setAdapterMaker(Adapter::Hub, maker<TandemHubFeature>());
    factory.setAdapterMaker(Adapter::Lightings, maker<TandemLightingsFeature>());
    factory.setAdapterMaker(Adapter::MediaDockModule, maker<TandemMediaDockModuleFeature>());
    factory.setAdapterMaker(Adapter::NumpadModule, maker<TandemNumpadModuleFeature>());
    factory.setAdapterMaker(Adapter::Mouse, maker<TandemMouseFeature>());
}
