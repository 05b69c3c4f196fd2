#include "profiles/controllers/ActualizedProfileControllersManager.h"

#include "devices/list/DevicesList.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/core/ProfilesManager.h"

#include <QHash>

NV_LOGGING_CATEGORY(lcActualizedProfileControllersManager, "profile.actual_profile.manager")

namespace Profiles {

namespace {

QString describe(const DeviceControllerPtr &dev)
{
    QString text;
    QDebug(&text).nospace() << dev;
    return text;
}

} // namespace

struct ActualizedProfileControllersManager::Impl
{
    std::weak_ptr<ProfilesManager> profilesManager;
    QHash<Global::DeviceId, std::shared_ptr<ActualizedProfileController>> controllers;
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
    NV_ASSERT(dev, "No device.");
    const auto &controllers = impl().controllers;
    const auto found = controllers.constFind(dev->id());
    NV_ASSERT(found != controllers.cend(), u"Controller for device "_qs + describe(dev) + u" is not available."_qs);
    return found.value();
}

bool ActualizedProfileControllersManager::hasController(const DeviceControllerPtr &dev) const
{
    return dev && impl().controllers.contains(dev->id());
}

void ActualizedProfileControllersManager::onDeviceInitialized(const DeviceControllerPtr &dev)
{
    if (!dev)
        return;
    const Global::DeviceId id = dev->id();
    // A device announced initialised twice keeps the controller its users
    // already hold.
    if (impl().controllers.contains(id)) {
        qCInfo(lcActualizedProfileControllersManager).noquote() << u"Controller for device "_qs + describe(dev) + u" is already created."_qs;
        return;
    }
    const std::shared_ptr<ProfilesManager> pm = impl().profilesManager.lock();
    NV_ASSERT(pm, "Profiles manager is not available.");
    impl().controllers.insert(id, std::make_shared<ActualizedProfileController>(dev, pm, nullptr));
    qCDebug(lcActualizedProfileControllersManager).noquote() << u"Controller for device "_qs + describe(dev) + u" created."_qs;
}

void ActualizedProfileControllersManager::onDeviceRemoved(const DeviceControllerPtr &dev)
{
    if (!dev || !dev->isInitialized())
        return;
    impl().controllers.remove(dev->id());
    qCDebug(lcActualizedProfileControllersManager).noquote() << u"Controller for device "_qs + describe(dev) + u" removed."_qs;
}

} // namespace Profiles
