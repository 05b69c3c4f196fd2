#include "profiles/controllers/ActualizedProfileController.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/core/ProfilesManager.h"

#include <optional>

NV_LOGGING_CATEGORY(lcActualizedProfileController, "profile.actual_profile.controller")

namespace Profiles {

struct ActualizedProfileController::Impl
{
    std::weak_ptr<DeviceController> dev;
    std::weak_ptr<ProfilesManager> pm;
    Global::ProfileId trackedProfileId;
    std::optional<QMetaObject::Connection> conn;
};

ActualizedProfileController::ActualizedProfileController(const DeviceControllerPtr &dev,
                                                         const std::shared_ptr<ProfilesManager> &pm, QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(dev, QString());
    NV_ASSERT(pm, QString());
    impl().dev = dev;
    impl().pm = pm;
    connect(pm.get(), &ProfilesManager::activeIdAboutToChange, this, &ActualizedProfileController::onActiveProfileAboutToChange);
    connect(pm.get(), &ProfilesManager::activeIdChanged, this, &ActualizedProfileController::onActiveProfileChanged);
    connect(pm.get(), &ProfilesManager::defaultIdChanged, this, &ActualizedProfileController::onDefaultProfileChanged);
    // Nobody listens yet, so the first choice is made silently in effect.
    onActiveProfileChanged();
}

ActualizedProfileController::~ActualizedProfileController() = default;

Global::ProfileId ActualizedProfileController::profileId() const
{
    return impl().trackedProfileId;
}

std::shared_ptr<IProfileProperty> ActualizedProfileController::property(std::type_index type) const
{
    const std::shared_ptr<ProfilesManager> pm = impl().pm.lock();
    NV_ASSERT(pm, "Profiles manager is not available.");
    const ProfilePtr trackedProfile = pm->profile(impl().trackedProfileId);
    NV_ASSERT(trackedProfile, "Actualized profile is not available.");
    const DeviceControllerPtr dev = impl().dev.lock();
    NV_ASSERT(dev, "Device is not available.");
    return trackedProfile->property(type, dev);
}

std::shared_ptr<IProfileSubproperty> ActualizedProfileController::subproperty(std::type_index type) const
{
    const DeviceControllerPtr dev = impl().dev.lock();
    NV_ASSERT(dev, "Device is not available.");
    return property(type)->subproperty(subpropertyKey(dev));
}

void ActualizedProfileController::onActiveProfileAboutToChange()
{
    // The applied profile stays tracked until the new active one is known.
    if (impl().conn) {
        disconnect(*impl().conn);
        impl().conn.reset();
    }
}

void ActualizedProfileController::onActiveProfileChanged()
{
    NV_ASSERT(!impl().conn.has_value(), "Connection is active.");
    const std::shared_ptr<ProfilesManager> pm = impl().pm.lock();
    NV_ASSERT(pm, "Profiles manager is not available.");
    const ProfilePtr activeProfile = pm->profile(pm->activeProfileId());
    NV_ASSERT(activeProfile, "Active profile is not available.");
    impl().conn = connect(activeProfile.get(), &Profile::deviceDisabledChanged, this,
                          &ActualizedProfileController::onDeviceDisabledStateChanged);
    updateActualizedProfile();
}

void ActualizedProfileController::onDefaultProfileChanged()
{
    updateActualizedProfile();
}

void ActualizedProfileController::onDeviceDisabledStateChanged(Global::DeviceSerialNumber sn, bool)
{
    const DeviceControllerPtr dev = impl().dev.lock();
    NV_ASSERT(dev, "Device is not available.");
    // The profile has already updated its set; the choice is made from it.
    if (sn == dev->serialNumber())
        updateActualizedProfile();
}

void ActualizedProfileController::updateActualizedProfile()
{
    const Global::ProfileId id = chooseActualizedProfile();
    if (id == impl().trackedProfileId)
        return;
    emit aboutToChange();
    impl().trackedProfileId = id;
    emit changed();
}

Global::ProfileId ActualizedProfileController::chooseActualizedProfile() const
{
    const std::shared_ptr<ProfilesManager> pm = impl().pm.lock();
    NV_ASSERT(pm, "Profiles manager is not available.");
    const ProfilePtr activeProfile = pm->profile(pm->activeProfileId());
    NV_ASSERT(activeProfile, "Active profile is not available.");
    const DeviceControllerPtr dev = impl().dev.lock();
    NV_ASSERT(dev, "Device is not available.");
    // The default profile's own disabled devices are not consulted.
    if (activeProfile->isDeviceDisabled(dev->serialNumber()))
        return pm->defaultProfileId();
    return activeProfile->id();
}

} // namespace Profiles
