#include "profiles/assignments/ProfileAssignmentsController.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/core/Profile.h"
#include "profiles/core/ProfilesManager.h"
#include "profiles/properties/bindings/KeyBindingsProperty.h"

#include <QSet>

#include <variant>

NV_STATIC_LOGGING_CATEGORY(lcProfileAssignments, "profile.assignments.controller")

namespace Profiles {

struct ProfileAssignmentsController::Impl
{
    std::weak_ptr<DeviceController> dev;
    std::weak_ptr<ProfilesManager> pm;
};

ProfileAssignmentsController::ProfileAssignmentsController(const DeviceControllerPtr &dev,
                                                           const std::shared_ptr<ProfilesManager> &pm, QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(dev, "");
    NV_ASSERT(pm, "");
    impl().dev = dev;
    impl().pm = pm;
    connect(pm.get(), &ProfilesManager::profileRemoved, this, &ProfileAssignmentsController::onProfileRemoved);
    resetUnknownProfileBindings();
}

ProfileAssignmentsController::~ProfileAssignmentsController() = default;

void ProfileAssignmentsController::onProfileRemoved(Global::ProfileId id)
{
    resetBindings([id](const Global::ProfileId &named) { return named == id; });
}

void ProfileAssignmentsController::resetUnknownProfileBindings()
{
    const auto pm = impl().pm.lock();
    NV_ASSERT(pm, "Profiles manager is not avalable.");
    QSet<Global::ProfileId> known;
    for (const ProfilePtr &profile : pm->profiles())
        known.insert(profile->id());
    resetBindings([known](const Global::ProfileId &named) { return !named.isNull() && !known.contains(named); });
}

void ProfileAssignmentsController::resetBindings(const std::function<bool(const Global::ProfileId &)> &names)
{
    const auto pm = impl().pm.lock();
    NV_ASSERT(pm, "Profiles manager is not avalable.");
    const QList<ProfilePtr> profiles = pm->profiles();
    const auto dev = impl().dev.lock();
    NV_ASSERT(dev, "Device is not avalable.");
    for (const ProfilePtr &profile : profiles) {
        const auto sub = profile->subproperty<KeyBindingsProperty>(dev);
        if (!sub)
            continue;
        for (const KeyBindings::KeyLayer layer : sub->supportedLayers()) {
            const KeyBindings::Bindings bindings = sub->bindings(layer);
            for (auto it = bindings.cbegin(); it != bindings.cend(); ++it) {
                const auto *profileBinding = std::get_if<DeviceProtocol::Bindings::ProfileBinding>(&it.value().impl);
                if (profileBinding && names(profileBinding->specificId))
                    sub->resetBinding(layer, it.key());
            }
        }
    }
}

} // namespace Profiles
