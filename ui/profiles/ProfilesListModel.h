#pragma once

#include <QAbstractListModel>
#include <QUuid>

#include <memory>

class DevicesList;
namespace Profiles {
class ProfilesManager;
class ProfilesOrderController;
} // namespace Profiles

namespace Ui::Profiles {

// The profiles in the user's order, one row each, following the order's and
// the names' changes.
class ProfilesListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        ProfileNameRole = Qt::DisplayRole,
        ProfileIdRole = Qt::UserRole + 1,
    };

    ProfilesListModel(const std::shared_ptr<::Profiles::ProfilesManager> &profilesManager,
                      const std::shared_ptr<::Profiles::ProfilesOrderController> &ordersController,
                      DevicesList *devicesList, QObject *parent = nullptr);
    ~ProfilesListModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The profile's row; -1 for one the order does not hold, the null id too.
    [[nodiscard]] int profileIndex(const QUuid &id) const;

private slots:
    void onProfileAboutToInsert(QUuid id, int row);
    void onProfileInserted(QUuid id, int row);
    void onProfileAboutToRemove(QUuid id, int row);
    void onProfileRemoved(QUuid id, int row);
    void onProfileAboutToMove(QUuid id, int from, int to);
    void onProfileMoved(QUuid id, int from, int to);
    void onProfileNameChanged(QUuid id);

private:
    void followName(const QUuid &id);

    std::weak_ptr<::Profiles::ProfilesManager> m_profilesManager;
    std::weak_ptr<::Profiles::ProfilesOrderController> m_ordersController;
    DevicesList *m_devicesList;
    bool m_moveBegun = false;
};

} // namespace Ui::Profiles
