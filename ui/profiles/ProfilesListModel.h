#pragma once


#include <QObject>

#include <memory>

class DevicesList;
namespace Profiles {
class ProfilesManager;
class ProfilesOrderController;
} // namespace Profiles

namespace Ui::Profiles {

// The profiles in the user's order. Until its screen is built it keeps what the core model gives it.
class ProfilesListModel : public QObject
{
    Q_OBJECT

public:
    ProfilesListModel(const std::shared_ptr<::Profiles::ProfilesManager> &profilesManager, const std::shared_ptr<::Profiles::ProfilesOrderController> &ordersController, DevicesList *devicesList, QObject *parent = nullptr);
    ~ProfilesListModel() override;

private:
    std::weak_ptr<::Profiles::ProfilesManager> m_profilesManager;
    std::weak_ptr<::Profiles::ProfilesOrderController> m_ordersController;
    DevicesList * m_devicesList;
};

} // namespace Ui::Profiles
