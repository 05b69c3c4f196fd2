#include "services/actions/Actions.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/core/ProfilesManager.h"
#include "profiles/core/ProfilesOrderController.h"

NV_LOGGING_CATEGORY(lcCycleProfile, "actions.cycle_profile")

namespace Actions {

struct CycleProfileAction::Impl
{
    std::weak_ptr<Profiles::ProfilesManager> pm;
    std::weak_ptr<Profiles::ProfilesOrderController> poc;
    Direction direction = Direction::Next;
};

CycleProfileAction::CycleProfileAction(const std::shared_ptr<Profiles::ProfilesManager> &pm,
                                       const std::shared_ptr<Profiles::ProfilesOrderController> &poc,
                                       Direction direction)
    : m_impl(std::make_unique<Impl>(Impl{pm, poc, direction}))
{
}

CycleProfileAction::~CycleProfileAction() = default;

void CycleProfileAction::execute()
{
    const std::shared_ptr<Profiles::ProfilesManager> pm = impl().pm.lock();
    NV_ASSERT(pm, QString());
    const std::shared_ptr<Profiles::ProfilesOrderController> poc = impl().poc.lock();
    NV_ASSERT(poc, QString());
    // The user's order, not the collection's.
    const int count = poc->profilesCount();
    if (count < 2) {
        qCDebug(lcCycleProfile) << "No profiles available to cycle.";
        return;
    }
    const int index = poc->profileIndex(pm->activeProfileId());
    const int next = impl().direction == Direction::Next ? (index + 1 < count ? index + 1 : 0)
                                                         : (index - 1 < 0 ? count - 1 : index - 1);
    pm->activate(poc->profileId(next));
}

QString CycleProfileAction::toString() const
{
    return QStringLiteral("CycleProfile{%1}")
        .arg(impl().direction == Direction::Next ? QStringLiteral("Next") : QStringLiteral("Previous"));
}

} // namespace Actions
