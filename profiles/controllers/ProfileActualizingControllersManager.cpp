#include "profiles/controllers/ProfileActualizingControllersManager.h"

#include "devices/list/DevicesList.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/core/ProfileResolvingManager.h"

#include <QHash>
#include <QMetaEnum>

NV_LOGGING_CATEGORY(lcProfileActualizingManager, "profile.actualizing.manager")

namespace Profiles {

namespace {

QString describe(const DeviceControllerPtr &dev)
{
    QString text;
    QDebug(&text).nospace() << dev;
    return text;
}

} // namespace

struct ProfileActualizingControllersManager::Impl
{
    std::weak_ptr<ProfilePropertyFactoriesProvider> fp;
    std::weak_ptr<ProfileResolvingManager> prm;
    QHash<Global::DeviceId, std::shared_ptr<ProfileActualizingController>> controllers;
};

ProfileActualizingControllersManager::ProfileActualizingControllersManager(DevicesList *devicesList,
                                                                           const ProfilePropertyFactoriesProviderPtr &fp,
                                                                           const std::shared_ptr<ProfileResolvingManager> &prm,
                                                                           QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(devicesList, "No devices list.");
    NV_ASSERT(prm, "Profile resolving manager is not available.");
    impl().fp = fp;
    impl().prm = prm;
    connect(devicesList, &DevicesList::deviceInitialized, this, &ProfileActualizingControllersManager::onDeviceInitialized);
    connect(devicesList, &DevicesList::deviceRemoved, this, &ProfileActualizingControllersManager::onDeviceRemoved);
    connect(prm.get(), &ProfileResolvingManager::conflictResolved, this,
            [this](const ProfileResolvingManager::ConflictInfo &info) {
                const auto found = impl().controllers.constFind(info.deviceId);
                NV_ASSERT(found != impl().controllers.cend(), QString());
                // A remembered choice may settle a device again; it is started once.
                if (!found.value()->isStarted())
                    found.value()->start();
            });
    for (const DeviceControllerPtr &dev : devicesList->devices(DevicesList::Initialized))
        onDeviceInitialized(dev);
}

ProfileActualizingControllersManager::~ProfileActualizingControllersManager() = default;

void ProfileActualizingControllersManager::onDeviceInitialized(const DeviceControllerPtr &dev)
{
    if (!dev)
        return;
    const DeviceProtocol::IProtocolPtr protocol = dev->protocol();
    NV_ASSERT(protocol, u"Invalid protocol for "_qs + describe(dev));
    if (protocol->status() != DeviceProtocol::IProtocol::Status::Ok) {
        qCWarning(lcProfileActualizingManager)
            << "Skip profile actualizing for" << dev << "with"
            << QMetaEnum::fromType<DeviceProtocol::IProtocol::Status>().valueToKey(int(protocol->status()));
        return;
    }
    if (protocol->isDummy()) {
        qCDebug(lcProfileActualizingManager) << "Skip profile actualizing for dummy" << dev;
        return;
    }
    const Global::DeviceId id = dev->id();
    // A device announced initialised twice keeps its running actualizers.
    if (impl().controllers.contains(id)) {
        qCInfo(lcProfileActualizingManager).noquote() << u"Controller for device "_qs + describe(dev) + u" is already created."_qs;
        return;
    }
    const ProfilePropertyFactoriesProviderPtr fp = impl().fp.lock();
    NV_ASSERT(fp, "Factories provider is not available.");
    const auto controller = std::make_shared<ProfileActualizingController>(dev, fp, nullptr);
    impl().controllers.insert(id, controller);
    qCDebug(lcProfileActualizingManager).noquote() << u"Controller for device "_qs + describe(dev) + u" created."_qs;
    const std::shared_ptr<ProfileResolvingManager> prm = impl().prm.lock();
    NV_ASSERT(prm, "Profile resolving manager is not available.");
    if (!prm->hasConflicts(id))
        controller->start();
}

void ProfileActualizingControllersManager::onDeviceRemoved(const DeviceControllerPtr &dev)
{
    if (!dev)
        return;
    if (!impl().controllers.remove(dev->id()))
        return;
    qCDebug(lcProfileActualizingManager).noquote() << u"Controller for device "_qs + describe(dev) + u" removed."_qs;
}

ProfileActualizingController *ProfileActualizingControllersManager::controller(const Global::DeviceId &id) const
{
    const auto found = impl().controllers.constFind(id);
    return found == impl().controllers.cend() ? nullptr : found.value().get();
}

} // namespace Profiles
