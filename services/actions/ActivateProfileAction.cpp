#include "services/actions/Actions.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/core/ProfilesManager.h"

NV_LOGGING_CATEGORY(lcActivateProfile, "actions.activate_profile")

namespace Actions {

struct ActivateProfileAction::Impl
{
    std::weak_ptr<Profiles::ProfilesManager> pm;
    Global::ProfileId id;
};

ActivateProfileAction::ActivateProfileAction(const std::shared_ptr<Profiles::ProfilesManager> &pm,
                                             const Global::ProfileId &id)
    : m_impl(std::make_unique<Impl>(Impl{pm, id}))
{
}

ActivateProfileAction::~ActivateProfileAction() = default;

void ActivateProfileAction::execute()
{
    const std::shared_ptr<Profiles::ProfilesManager> pm = impl().pm.lock();
    NV_ASSERT(pm, QString());
    // The binding may outlive the profile it names.
    if (!pm->hasProfile(impl().id)) {
        qCWarning(lcActivateProfile).noquote()
            << "Failed to activate profile. Cannot find profile with id:" << impl().id.toString();
        return;
    }
    qCDebug(lcActivateProfile).noquote() << "Activate profile requested:" << impl().id.toString();
    pm->activate(impl().id);
}

QString ActivateProfileAction::toString() const
{
    return QStringLiteral("ActivateProfile{%1}").arg(impl().id.toString());
}

} // namespace Actions
