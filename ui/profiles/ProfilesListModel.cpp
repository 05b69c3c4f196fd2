#include "ui/profiles/ProfilesListModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/core/Profile.h"
#include "profiles/core/ProfilesManager.h"
#include "profiles/core/ProfilesOrderController.h"

NV_STATIC_LOGGING_CATEGORY(lcProfilesList, "ui.profile.list_model")

namespace Ui::Profiles {

using Order = ::Profiles::ProfilesOrderController;

ProfilesListModel::ProfilesListModel(const std::shared_ptr<::Profiles::ProfilesManager> &profilesManager,
                                     const std::shared_ptr<Order> &ordersController, DevicesList *devicesList,
                                     QObject *parent)
    : QAbstractListModel(parent)
    , m_profilesManager(profilesManager)
    , m_ordersController(ordersController)
    , m_devicesList(devicesList)
{
    if (ordersController) {
        const Order *order = ordersController.get();
        connect(order, &Order::profileAboutToInsert, this, &ProfilesListModel::onProfileAboutToInsert);
        connect(order, &Order::profileInserted, this, &ProfilesListModel::onProfileInserted);
        connect(order, &Order::profileAboutToRemove, this, &ProfilesListModel::onProfileAboutToRemove);
        connect(order, &Order::profileRemoved, this, &ProfilesListModel::onProfileRemoved);
        connect(order, &Order::profileAboutToMove, this, &ProfilesListModel::onProfileAboutToMove);
        connect(order, &Order::profileMoved, this, &ProfilesListModel::onProfileMoved);
    }
    if (profilesManager) {
        for (const ::Profiles::ProfilePtr &profile : profilesManager->profiles())
            followName(profile->id());
    }
}

ProfilesListModel::~ProfilesListModel() = default;

int ProfilesListModel::rowCount(const QModelIndex &parent) const
{
    const auto order = m_ordersController.lock();
    return order && !parent.isValid() ? order->profilesCount() : 0;
}

QVariant ProfilesListModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row < 0 || row >= rowCount())
        return {};
    const QUuid id = m_ordersController.lock()->profileId(row);
    switch (role) {
    case ProfileNameRole: {
        const auto manager = m_profilesManager.lock();
        const ::Profiles::ProfilePtr profile = manager ? manager->profile(id) : nullptr;
        NV_ASSERT(profile, QStringLiteral("Failed to get profile name, profile with id %1 is not available.")
                                   .arg(id.toString()));
        return profile->name();
    }
    case ProfileIdRole:
        return id;
    default:
        return {};
    }
}

QHash<int, QByteArray> ProfilesListModel::roleNames() const
{
    return {{ProfileIdRole, "profileId"}, {ProfileNameRole, "profileName"}};
}

int ProfilesListModel::profileIndex(const QUuid &id) const
{
    const auto order = m_ordersController.lock();
    if (!order || id.isNull() || !order->contains(id))
        return -1;
    return order->profileIndex(id);
}

void ProfilesListModel::onProfileAboutToInsert(QUuid, int row)
{
    beginInsertRows({}, row, row);
}

void ProfilesListModel::onProfileInserted(QUuid id, int)
{
    followName(id);
    endInsertRows();
}

void ProfilesListModel::onProfileAboutToRemove(QUuid, int row)
{
    beginRemoveRows({}, row, row);
}

void ProfilesListModel::onProfileRemoved(QUuid, int)
{
    endRemoveRows();
}

void ProfilesListModel::onProfileAboutToMove(QUuid, int from, int to)
{
    // A move onto the row's own place is no move.
    m_moveBegun = beginMoveRows({}, from, from, {}, to);
}

void ProfilesListModel::onProfileMoved(QUuid, int, int)
{
    if (m_moveBegun)
        endMoveRows();
    m_moveBegun = false;
}

void ProfilesListModel::onProfileNameChanged(QUuid id)
{
    const int row = profileIndex(id);
    if (row >= 0)
        emit dataChanged(index(row), index(row), {ProfileNameRole});
}

void ProfilesListModel::followName(const QUuid &id)
{
    const auto manager = m_profilesManager.lock();
    const ::Profiles::ProfilePtr profile = manager ? manager->profile(id) : nullptr;
    if (!profile)
        return;
    connect(profile.get(), &::Profiles::Profile::nameChanged, this, [this, id] { onProfileNameChanged(id); });
}

} // namespace Ui::Profiles
