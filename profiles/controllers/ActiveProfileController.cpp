#include "profiles/controllers/ActiveProfileController.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/core/ProfilesManager.h"

#include <unordered_map>

NV_LOGGING_CATEGORY(lcActiveProfileController, "profile.active_profile.controller")

namespace Profiles {

struct ActiveProfileController::Impl
{
    std::weak_ptr<DeviceController> dev;
    std::weak_ptr<ProfilesManager> pm;
    std::unordered_map<std::type_index, std::shared_ptr<IActiveProfilePropertyWatcher>> watchers;
};

ActiveProfileController::ActiveProfileController(const DeviceControllerPtr &dev, const std::shared_ptr<ProfilesManager> &pm,
                                                 QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(dev, QString());
    NV_ASSERT(pm, QString());
    impl().dev = dev;
    impl().pm = pm;
    connect(pm.get(), &ProfilesManager::activeIdAboutToChange, this, &ActiveProfileController::aboutToChange);
    connect(pm.get(), &ProfilesManager::activeIdChanged, this, &ActiveProfileController::changed);
}

ActiveProfileController::~ActiveProfileController() = default;

std::shared_ptr<IProfileProperty> ActiveProfileController::property(std::type_index type) const
{
    const DeviceControllerPtr dev = impl().dev.lock();
    NV_ASSERT(dev, "Device is not available.");
    const std::shared_ptr<ProfilesManager> pm = impl().pm.lock();
    NV_ASSERT(pm, "Profiles manager is not available.");
    const ProfilePtr activeProfile = pm->profile(pm->activeProfileId());
    NV_ASSERT(activeProfile, "Active profile is not available.");
    if (!activeProfile->supportsProperty(type, dev))
        return {};
    return activeProfile->property(type, dev);
}

std::shared_ptr<IProfileSubproperty> ActiveProfileController::subproperty(std::type_index type) const
{
    const DeviceControllerPtr dev = impl().dev.lock();
    NV_ASSERT(dev, "Device is not available.");
    const std::shared_ptr<IProfileProperty> prop = property(type);
    if (!prop)
        return {};
    return prop->subproperty(subpropertyKey(dev));
}

std::unique_ptr<IActiveProfilePropertyWatcher> ActiveProfileController::createWatcher(std::type_index type)
{
    auto watcher = std::make_unique<WatcherImpl>(this, type);
    connect(this, &ActiveProfileController::aboutToChange, watcher.get(),
            &IActiveProfilePropertyWatcher::activePropertyAboutToChange);
    connect(this, &ActiveProfileController::changed, watcher.get(), &IActiveProfilePropertyWatcher::activePropertyChanged);
    return watcher;
}

void ActiveProfileController::addWatcher(std::unique_ptr<IActiveProfilePropertyWatcher> watcher)
{
    if (!watcher)
        return;
    const std::type_index type = watcher->propertyType();
    // try_emplace leaves a stored watcher in place; the given one dies here.
    impl().watchers.try_emplace(type, std::shared_ptr<IActiveProfilePropertyWatcher>(std::move(watcher)));
}

bool ActiveProfileController::hasWatcher(std::type_index type) const
{
    return impl().watchers.find(type) != impl().watchers.end();
}

std::shared_ptr<IActiveProfilePropertyWatcher> ActiveProfileController::watcher(std::type_index type) const
{
    const auto found = impl().watchers.find(type);
    NV_ASSERT(found != impl().watchers.end(), "Watcher is not available.");
    return found->second;
}

WatcherImpl::WatcherImpl(ActiveProfileController *controller, std::type_index type)
    : m_type(type)
    , m_controller(controller)
{
}

WatcherImpl::~WatcherImpl() = default;

std::shared_ptr<IProfileProperty> WatcherImpl::activeProperty() const
{
    NV_ASSERT_CAT(lcActiveProfileController(), m_controller, "Controller is no longer available.");
    return m_controller->property(m_type);
}

std::shared_ptr<IProfileSubproperty> WatcherImpl::activeSubproperty() const
{
    NV_ASSERT_CAT(lcActiveProfileController(), m_controller, "Controller is no longer available.");
    return m_controller->subproperty(m_type);
}

std::type_index WatcherImpl::propertyType() const
{
    return m_type;
}

} // namespace Profiles
