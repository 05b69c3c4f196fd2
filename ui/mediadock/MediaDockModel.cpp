#include "ui/mediadock/MediaDockModel.h"

namespace Ui::MediaDock {

MediaDockModel::MediaDockModel(const std::shared_ptr<::AssetsStorage::MediaDockAssetsStorage> &assets, QObject *parent)
    : QObject(parent)
    , m_assets(assets)
{
}

MediaDockModel::~MediaDockModel() = default;

void MediaDockModel::setDevice(const DeviceControllerPtr &dev)
{
    m_device = dev;
}

DeviceControllerPtr MediaDockModel::device() const
{
    return m_device.lock();
}

void MediaDockModel::setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller)
{
    m_profileController = controller;
}

std::shared_ptr<::Profiles::ActiveProfileController> MediaDockModel::profileController() const
{
    return m_profileController.lock();
}
} // namespace Ui::MediaDock
