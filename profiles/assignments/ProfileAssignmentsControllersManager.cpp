#include "profiles/assignments/ProfileAssignmentsControllersManager.h"

#include "devices/list/DevicesList.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/assignments/ProfileAssignmentsController.h"
#include "profiles/core/ProfilesManager.h"

#include <QHash>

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
    QHash<Global::DeviceId, std::shared_ptr<ProfileAssignmentsController>> controllers;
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
    const Global::DeviceId id = dev->id();
    // A repeated announcement for a device that has its controller is no news.
    if (impl().controllers.contains(id)) {
        qCDebug(lcProfileAssignmentsManager) << "Controller for device" << dev << "already exists.";
        return;
    }
    impl().controllers.insert(id, std::make_shared<ProfileAssignmentsController>(dev, impl().pm.lock()));
    qCDebug(lcProfileAssignmentsManager).nospace() << "Controller for device " << dev << " created.";
}

void ProfileAssignmentsControllersManager::onDeviceRemoved(DeviceControllerPtr dev)
{
    if (!dev->isInitialized() || !hasBindings(dev))
        return;
    impl().controllers.remove(dev->id());
    qCDebug(lcProfileAssignmentsManager).nospace() << "Controller for device " << dev << " removed.";
}

} // namespace Profiles
