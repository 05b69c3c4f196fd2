#include "profiles/controllers/ActualizedProfileControllersManager.h"

#include "devices/list/DevicesList.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/controllers/PerDeviceControllers.h"
#include "profiles/core/ProfilesManager.h"

NV_LOGGING_CATEGORY(lcActualizedProfileControllersManager, "profile.actual_profile.manager")

namespace Profiles {

struct ActualizedProfileControllersManager::Impl
{
    std::weak_ptr<ProfilesManager> profilesManager;
    PerDeviceControllers<ActualizedProfileController> controllers {
        lcActualizedProfileControllersManager, PerDeviceControllersLog::Repeat::InfoAlreadyCreated};
};

ActualizedProfileControllersManager::ActualizedProfileControllersManager(DevicesList *devicesList,
                                                                         const std::shared_ptr<ProfilesManager> &pm, QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(devicesList, "No devices list.");
    impl().profilesManager = pm;
    connect(devicesList, &DevicesList::deviceInitialized, this, &ActualizedProfileControllersManager::onDeviceInitialized);
    connect(devicesList, &DevicesList::deviceRemoved, this, &ActualizedProfileControllersManager::onDeviceRemoved);
    for (const DeviceControllerPtr &dev : devicesList->devices(DevicesList::Initialized))
        onDeviceInitialized(dev);
}

ActualizedProfileControllersManager::~ActualizedProfileControllersManager() = default;

std::shared_ptr<ActualizedProfileController> ActualizedProfileControllersManager::controller(const DeviceControllerPtr &dev) const
{
    return impl().controllers.at(dev);
}

bool ActualizedProfileControllersManager::hasController(const DeviceControllerPtr &dev) const
{
    return dev && impl().controllers.contains(dev->id());
}

void ActualizedProfileControllersManager::onDeviceInitialized(const DeviceControllerPtr &dev)
{
    if (!dev)
        return;
    impl().controllers.add(dev, [this, &dev] {
        const std::shared_ptr<ProfilesManager> pm = impl().profilesManager.lock();
        NV_ASSERT(pm, "Profiles manager is not available.");
        return std::make_shared<ActualizedProfileController>(dev, pm, nullptr);
    });
}

void ActualizedProfileControllersManager::onDeviceRemoved(const DeviceControllerPtr &dev)
{
    if (!dev || !dev->isInitialized())
        return;
    impl().controllers.remove(dev);
}

} // namespace Profiles
