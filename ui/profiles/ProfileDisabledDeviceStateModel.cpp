#include "ui/profiles/ProfileDisabledDeviceStateModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/core/Profile.h"
#include "profiles/core/ProfilesManager.h"

#include <optional>

NV_STATIC_LOGGING_CATEGORY(lcDisabledDevice, "ui.profile.disabled_dev_model")

namespace Ui::Profiles {

struct ProfileDisabledDeviceStateModel::Impl
{
    std::weak_ptr<::Profiles::ProfilesManager> manager;
    std::weak_ptr<DeviceController> device;
    std::optional<QMetaObject::Connection> connection;
    bool isDisabled = false;

    // None before the collection's first load.
    ::Profiles::ProfilePtr activeProfile() const
    {
        const auto pm = manager.lock();
        NV_ASSERT(pm, "Profiles manager is not available.");
        if (pm->isLoading() && pm->activeProfileId().isNull())
            return nullptr;
        ::Profiles::ProfilePtr p = pm->profile(pm->activeProfileId());
        NV_ASSERT(p, "Active profile is not available.");
        return p;
    }
};

ProfileDisabledDeviceStateModel::ProfileDisabledDeviceStateModel(const std::shared_ptr<::Profiles::ProfilesManager> &profilesManager, QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    impl().manager = profilesManager;
    connect(profilesManager.get(), &::Profiles::ProfilesManager::activeIdAboutToChange, this,
            &ProfileDisabledDeviceStateModel::onActiveProfileAboutToChange);
    connect(profilesManager.get(), &::Profiles::ProfilesManager::activeIdChanged, this,
            &ProfileDisabledDeviceStateModel::onActiveProfileChanged);
    onActiveProfileChanged();
}

ProfileDisabledDeviceStateModel::~ProfileDisabledDeviceStateModel() = default;

bool ProfileDisabledDeviceStateModel::isDisabled() const { return impl().isDisabled; }

void ProfileDisabledDeviceStateModel::setDevice(const DeviceControllerPtr &dev)
{
    if (impl().device.lock() == dev)
        return;
    impl().device = dev;
    recompute();
}

DeviceControllerPtr ProfileDisabledDeviceStateModel::device() const
{
    return impl().device.lock();
}

void ProfileDisabledDeviceStateModel::onActiveProfileAboutToChange()
{
    if (!impl().connection)
        return;
    disconnect(*impl().connection);
    impl().connection.reset();
}

void ProfileDisabledDeviceStateModel::onActiveProfileChanged()
{
    NV_ASSERT(!impl().connection.has_value(), "Connection is active.");
    const ::Profiles::ProfilePtr p = impl().activeProfile();
    if (p)
        impl().connection = connect(p.get(), &::Profiles::Profile::deviceDisabledChanged, this,
                                    &ProfileDisabledDeviceStateModel::onDisabledStateChanged);
    recompute();
}

void ProfileDisabledDeviceStateModel::onDisabledStateChanged(const QString &sn, bool state)
{
    const DeviceControllerPtr dev = impl().device.lock();
    if (dev && dev->serialNumber() == sn)
        setValue(state);
}

void ProfileDisabledDeviceStateModel::recompute()
{
    const DeviceControllerPtr dev = impl().device.lock();
    const ::Profiles::ProfilePtr p = dev ? impl().activeProfile() : nullptr;
    setValue(p ? p->isDeviceDisabled(dev->serialNumber()) : false);
}

void ProfileDisabledDeviceStateModel::setValue(bool value)
{
    if (value == impl().isDisabled)
        return;
    impl().isDisabled = value;
    emit isDisabledChanged();
}

} // namespace Ui::Profiles
