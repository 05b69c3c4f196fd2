#include "profiles/core/ProfilesOrderController.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/core/ProfilesManager.h"

#include <QSet>

NV_LOGGING_CATEGORY(lcProfileOrderController, "profile.order.controller")

namespace Profiles {

struct ProfilesOrderController::Impl
{
    QList<Global::ProfileId> ids;
    ProfilesOrderStorage storage;
};

ProfilesOrderController::ProfilesOrderController(ProfilesManager *manager, QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(manager, "No profiles manager.");
    if (!manager->isLoading()) {
        impl().ids = storedOrder(*manager);
        impl().storage.save(impl().ids);
        follow(manager);
        return;
    }
    // The stored order names profiles still being read: it is read, and
    // written again, only once they are all there.
    connect(manager, &ProfilesManager::loaded, this, [this, manager] {
        disconnect(manager, &ProfilesManager::loaded, this, nullptr);
        const QList<Global::ProfileId> ids = storedOrder(*manager);
        for (int index = 0; index < ids.size(); ++index) {
            emit profileAboutToInsert(ids.at(index), index);
            impl().ids.append(ids.at(index));
            emit profileInserted(ids.at(index), index);
        }
        impl().storage.save(impl().ids);
        follow(manager);
    });
}

QList<Global::ProfileId> ProfilesOrderController::storedOrder(const ProfilesManager &manager) const
{
    QList<Global::ProfileId> ids;
    // A hand-edited order may repeat an id; the first place counts.
    QSet<Global::ProfileId> seen;
    for (const Global::ProfileId &id : impl().storage.load()) {
        if (manager.hasProfile(id) && !seen.contains(id)) {
            seen.insert(id);
            ids.append(id);
        }
    }
    for (const ProfilePtr &profile : manager.profiles()) {
        if (!seen.contains(profile->id())) {
            seen.insert(profile->id());
            ids.prepend(profile->id());
        }
    }
    return ids;
}

void ProfilesOrderController::follow(ProfilesManager *manager)
{
    connect(manager, &ProfilesManager::profileAdded, this, &ProfilesOrderController::onProfileAdded);
    connect(manager, &ProfilesManager::profileRemoved, this, &ProfilesOrderController::onProfileRemoved);
}

ProfilesOrderController::~ProfilesOrderController() = default;

int ProfilesOrderController::profilesCount() const
{
    return int(impl().ids.size());
}

Global::ProfileId ProfilesOrderController::profileId(int index) const
{
    NV_ASSERT(index >= 0 && index < profilesCount(), u"Invalid index: "_qs + QString::number(index));
    return impl().ids.at(index);
}

int ProfilesOrderController::profileIndex(const Global::ProfileId &id) const
{
    NV_ASSERT(!id.isNull(), "Requested index for null profile id.");
    const int index = int(impl().ids.indexOf(id));
    NV_ASSERT(index >= 0, "Profile id was not found.");
    return index;
}

bool ProfilesOrderController::contains(const Global::ProfileId &id) const
{
    return impl().ids.contains(id);
}

void ProfilesOrderController::move(int from, int to)
{
    NV_ASSERT(from != to, "Failed to move, indices equal.");
    NV_ASSERT(from >= 0 && from < impl().ids.size(), u"Failed to move, invalid 'from' index: "_qs + QString::number(from));
    NV_ASSERT(to >= 0 && to <= impl().ids.size(), u"Failed to move, invalid 'to' index: "_qs + QString::number(to));
    const Global::ProfileId id = impl().ids.at(from);
    emit profileAboutToMove(id, from, to);
    impl().ids.move(from, from < to ? to - 1 : to);
    emit profileMoved(id, from, to);
    impl().storage.save(impl().ids);
}

void ProfilesOrderController::onProfileAdded(Global::ProfileId id)
{
    emit profileAboutToInsert(id, 0);
    impl().ids.prepend(id);
    impl().storage.save(impl().ids);
    emit profileInserted(id, 0);
}

void ProfilesOrderController::onProfileRemoved(Global::ProfileId id)
{
    const int index = profileIndex(id);
    emit profileAboutToRemove(id, index);
    impl().ids.removeAt(index);
    impl().storage.save(impl().ids);
    emit profileRemoved(id, index);
}

} // namespace Profiles
