#include "profiles/assignments/DynamicLightingControllersManager.h"

#include "devices/list/DevicesList.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/assignments/DynamicLightingController.h"
#include "profiles/controllers/ActiveProfileControllersManager.h"
#include "services/system/DynamicLightings.h"

#include <QHash>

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
    QHash<Global::DeviceId, std::shared_ptr<DynamicLightingController>> controllers;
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
    const auto found = impl().controllers.constFind(dev->id());
    NV_ASSERT(found != impl().controllers.cend(),
              QStringLiteral("Controller for device %1 is not available.").arg(QDebug::toString(dev)));
    return found.value();
}

void DynamicLightingControllersManager::onDeviceInitialized(const DeviceControllerPtr &dev)
{
    if (!hasLightings(dev))
        return;
    const Global::DeviceId id = dev->id();
    // A repeated announcement for a device that has its controller is no news.
    if (impl().controllers.contains(id)) {
        qCDebug(lcDynamicLightingManager) << "Controller for device" << dev << "already exists.";
        return;
    }
    const auto apcm = impl().activeProfileControllersManager.lock();
    NV_ASSERT(apcm, "Active profile controllers manager is not available.");
    const auto apc = apcm->controller(dev);
    NV_ASSERT(apc, "Active profile controller is not available.");
    const auto dl = impl().dynamicLighting.lock();
    NV_ASSERT(dl, "");
    const DeviceManifest::UsbId usb = dev->usbId();
    const DynamicLightings::DeviceId deviceId {int(usb.vid), int(usb.pid)};
    impl().controllers.insert(id, std::make_shared<DynamicLightingController>(apc, deviceId, dl));
    qCDebug(lcDynamicLightingManager).nospace() << "Controller for device " << dev << " created.";
}

void DynamicLightingControllersManager::onDeviceRemoved(const DeviceControllerPtr &dev)
{
    if (!dev->isInitialized() || !hasLightings(dev))
        return;
    impl().controllers.remove(dev->id());
    qCDebug(lcDynamicLightingManager).nospace() << "Controller for device " << dev << " removed.";
}

} // namespace Profiles
