#include "ui/profiles/ProfilesListModel.h"

namespace Ui::Profiles {

ProfilesListModel::ProfilesListModel(const std::shared_ptr<::Profiles::ProfilesManager> &profilesManager, const std::shared_ptr<::Profiles::ProfilesOrderController> &ordersController, DevicesList *devicesList, QObject *parent)
    : QObject(parent)
    , m_profilesManager(profilesManager)
    , m_ordersController(ordersController)
    , m_devicesList(devicesList)
{
}

ProfilesListModel::~ProfilesListModel() = default;
} // namespace Ui::Profiles
