#include "profiles/controllers/ProfileActualizingControllersManager.h"

#include "devices/list/DevicesList.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/controllers/PerDeviceControllers.h"
#include "profiles/core/ProfileResolvingManager.h"

#include <QDebug>
#include <QMetaEnum>

NV_LOGGING_CATEGORY(lcProfileActualizingManager, "profile.actualizing.manager")

namespace Profiles {

struct ProfileActualizingControllersManager::Impl
{
    std::weak_ptr<ProfilePropertyFactoriesProvider> fp;
    std::weak_ptr<ProfileResolvingManager> prm;
    PerDeviceControllers<ProfileActualizingController> controllers {
        lcProfileActualizingManager, PerDeviceControllersLog::Repeat::InfoAlreadyCreated};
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
                const auto controller = impl().controllers.find(info.deviceId);
                NV_ASSERT(controller, QString());
                // A remembered choice may settle a device again; it is started once.
                if (!controller->isStarted())
                    controller->start();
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
    NV_ASSERT(protocol, u"Invalid protocol for "_qs + QDebug::toString(dev));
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
    // A device announced initialised twice keeps its running actualizers.
    const auto controller = impl().controllers.add(dev, [this, &dev] {
        const ProfilePropertyFactoriesProviderPtr fp = impl().fp.lock();
        NV_ASSERT(fp, "Factories provider is not available.");
        return std::make_shared<ProfileActualizingController>(dev, fp, nullptr);
    });
    if (!controller)
        return;
    const std::shared_ptr<ProfileResolvingManager> prm = impl().prm.lock();
    NV_ASSERT(prm, "Profile resolving manager is not available.");
    if (!prm->hasConflicts(dev->id()))
        controller->start();
}

void ProfileActualizingControllersManager::onDeviceRemoved(const DeviceControllerPtr &dev)
{
    if (!dev)
        return;
    if (impl().controllers.contains(dev->id()))
        impl().controllers.remove(dev);
}

ProfileActualizingController *ProfileActualizingControllersManager::controller(const Global::DeviceId &id) const
{
    return impl().controllers.find(id).get();
}

} // namespace Profiles
