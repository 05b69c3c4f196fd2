#include "profiles/assignments/ProfileAssignmentsControllersManager.h"

#include "devices/list/DevicesList.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/assignments/ProfileAssignmentsController.h"
#include "profiles/controllers/PerDeviceControllers.h"
#include "profiles/core/ProfilesManager.h"

NV_STATIC_LOGGING_CATEGORY(lcProfileAssignmentsManager, "profile.assignments.manager")

namespace Profiles {

namespace {
bool hasBindings(const DeviceControllerPtr &dev)
{
    const auto protocol = dev->protocol();
    return protocol && protocol->hasFeature(DeviceManifest::FeatureId::KeyBinding);
}
} // namespace

struct ProfileAssignmentsControllersManager::Impl
{
    std::weak_ptr<ProfilesManager> pm;
    PerDeviceControllers<ProfileAssignmentsController> controllers {
        lcProfileAssignmentsManager, PerDeviceControllersLog::Repeat::DebugAlreadyExists};
};

ProfileAssignmentsControllersManager::ProfileAssignmentsControllersManager(DevicesList *list,
                                                                           const std::shared_ptr<ProfilesManager> &pm,
                                                                           QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    impl().pm = pm;
    connect(list, &DevicesList::deviceInitialized, this, &ProfileAssignmentsControllersManager::onDeviceInserted);
    connect(list, &DevicesList::devicePreRemoved, this, &ProfileAssignmentsControllersManager::onDeviceRemoved);
    for (const DeviceControllerPtr &dev : list->devices(DevicesList::Initialized))
        onDeviceInserted(dev);
}

ProfileAssignmentsControllersManager::~ProfileAssignmentsControllersManager() = default;

void ProfileAssignmentsControllersManager::onDeviceInserted(DeviceControllerPtr dev)
{
    if (!hasBindings(dev))
        return;
    // A repeated announcement for a device that has its controller is no news.
    impl().controllers.add(dev, [this, &dev] {
        return std::make_shared<ProfileAssignmentsController>(dev, impl().pm.lock());
    });
}

void ProfileAssignmentsControllersManager::onDeviceRemoved(DeviceControllerPtr dev)
{
    if (!dev->isInitialized() || !hasBindings(dev))
        return;
    impl().controllers.remove(dev);
}

} // namespace Profiles
