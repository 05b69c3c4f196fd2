#include "ui/profiles/ProfileDisabledDeviceStateModel.h"

namespace Ui::Profiles {

ProfileDisabledDeviceStateModel::ProfileDisabledDeviceStateModel(const std::shared_ptr<::Profiles::ProfilesManager> &profilesManager, QObject *parent)
    : QObject(parent)
    , m_profilesManager(profilesManager)
{
}

ProfileDisabledDeviceStateModel::~ProfileDisabledDeviceStateModel() = default;

void ProfileDisabledDeviceStateModel::setDevice(const DeviceControllerPtr &dev)
{
    m_device = dev;
}

DeviceControllerPtr ProfileDisabledDeviceStateModel::device() const
{
    return m_device.lock();
}
} // namespace Ui::Profiles
