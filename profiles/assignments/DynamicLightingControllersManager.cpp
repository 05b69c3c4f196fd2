#include "profiles/assignments/DynamicLightingControllersManager.h"

#include "devices/list/DevicesList.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/controllers/PerDeviceControllers.h"
#include "profiles/assignments/DynamicLightingController.h"
#include "profiles/controllers/ActiveProfileControllersManager.h"
#include "services/system/DynamicLightings.h"

NV_STATIC_LOGGING_CATEGORY(lcDynamicLightingManager, "profile.dynamic_lighting.manager")

namespace Profiles {

namespace {
bool hasLightings(const DeviceControllerPtr &dev)
{
    const auto protocol = dev->protocol();
    return protocol && protocol->hasFeature(DeviceManifest::FeatureId::OnDeviceLightings);
}
} // namespace

struct DynamicLightingControllersManager::Impl
{
    std::weak_ptr<ActiveProfileControllersManager> activeProfileControllersManager;
    std::weak_ptr<DynamicLightings::DynamicLightingsFacade> dynamicLighting;
    PerDeviceControllers<DynamicLightingController> controllers {
        lcDynamicLightingManager, PerDeviceControllersLog::Repeat::DebugAlreadyExists};
};

DynamicLightingControllersManager::DynamicLightingControllersManager(
    DevicesList *list, const std::shared_ptr<ActiveProfileControllersManager> &apcm,
    const std::shared_ptr<DynamicLightings::DynamicLightingsFacade> &dynamicLighting, QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    impl().activeProfileControllersManager = apcm;
    impl().dynamicLighting = dynamicLighting;
    connect(list, &DevicesList::deviceInitialized, this, &DynamicLightingControllersManager::onDeviceInitialized);
    connect(list, &DevicesList::deviceRemoved, this, &DynamicLightingControllersManager::onDeviceRemoved);
    for (const DeviceControllerPtr &dev : list->devices(DevicesList::Initialized))
        onDeviceInitialized(dev);
}

DynamicLightingControllersManager::~DynamicLightingControllersManager() = default;

std::shared_ptr<DynamicLightingController> DynamicLightingControllersManager::controller(const DeviceControllerPtr &dev) const
{
    if (!hasLightings(dev))
        return {};
    return impl().controllers.at(dev);
}

void DynamicLightingControllersManager::onDeviceInitialized(const DeviceControllerPtr &dev)
{
    if (!hasLightings(dev))
        return;
    // A repeated announcement for a device that has its controller is no news.
    impl().controllers.add(dev, [this, &dev] {
        const auto apcm = impl().activeProfileControllersManager.lock();
        NV_ASSERT(apcm, "Active profile controllers manager is not available.");
        const auto apc = apcm->controller(dev);
        NV_ASSERT(apc, "Active profile controller is not available.");
        const auto dl = impl().dynamicLighting.lock();
        NV_ASSERT(dl, "");
        const DeviceManifest::UsbId usb = dev->usbId();
        const DynamicLightings::DeviceId deviceId {int(usb.vid), int(usb.pid)};
        return std::make_shared<DynamicLightingController>(apc, deviceId, dl);
    });
}

void DynamicLightingControllersManager::onDeviceRemoved(const DeviceControllerPtr &dev)
{
    if (!dev->isInitialized() || !hasLightings(dev))
        return;
    impl().controllers.remove(dev);
}

} // namespace Profiles
