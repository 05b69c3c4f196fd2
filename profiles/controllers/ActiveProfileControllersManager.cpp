#include "profiles/controllers/ActiveProfileControllersManager.h"

#include "devices/list/DevicesList.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/controllers/PerDeviceControllers.h"
#include "profiles/core/ProfilesManager.h"

NV_LOGGING_CATEGORY(lcActiveProfileControllersManager, "profile.active_profile.manager")

namespace Profiles {

struct ActiveProfileControllersManager::Impl
{
    std::weak_ptr<ProfilesManager> profilesManager;
    PerDeviceControllers<ActiveProfileController> controllers {
        lcActiveProfileControllersManager, PerDeviceControllersLog::Repeat::InfoAlreadyCreated};
};

ActiveProfileControllersManager::ActiveProfileControllersManager(DevicesList *devicesList,
                                                                 const std::shared_ptr<ProfilesManager> &pm, QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(devicesList, "No devices list.");
    impl().profilesManager = pm;
    connect(devicesList, &DevicesList::deviceInitialized, this, &ActiveProfileControllersManager::onDeviceInitialized);
    connect(devicesList, &DevicesList::deviceRemoved, this, &ActiveProfileControllersManager::onDeviceRemoved);
    for (const DeviceControllerPtr &dev : devicesList->devices(DevicesList::Initialized))
        onDeviceInitialized(dev);
}

ActiveProfileControllersManager::~ActiveProfileControllersManager() = default;

std::shared_ptr<ActiveProfileController> ActiveProfileControllersManager::controller(const DeviceControllerPtr &dev) const
{
    return impl().controllers.at(dev);
}

bool ActiveProfileControllersManager::hasController(const DeviceControllerPtr &dev) const
{
    return dev && impl().controllers.contains(dev->id());
}

void ActiveProfileControllersManager::onDeviceInitialized(const DeviceControllerPtr &dev)
{
    if (!dev)
        return;
    impl().controllers.add(dev, [this, &dev] {
        const std::shared_ptr<ProfilesManager> pm = impl().profilesManager.lock();
        NV_ASSERT(pm, "Profiles manager is not available.");
        return std::make_shared<ActiveProfileController>(dev, pm, nullptr);
    });
}

void ActiveProfileControllersManager::onDeviceRemoved(const DeviceControllerPtr &dev)
{
    if (!dev || !dev->isInitialized())
        return;
    impl().controllers.remove(dev);
}

} // namespace Profiles
