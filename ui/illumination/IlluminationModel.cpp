#include "ui/illumination/IlluminationModel.h"

namespace Ui::Illumination {

IlluminationModel::IlluminationModel(QObject *parent)
    : QObject(parent)
{
}

IlluminationModel::~IlluminationModel() = default;

void IlluminationModel::setDevice(const DeviceControllerPtr &dev)
{
    m_device = dev;
}

DeviceControllerPtr IlluminationModel::device() const
{
    return m_device.lock();
}

void IlluminationModel::setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller)
{
    m_profileController = controller;
}

std::shared_ptr<::Profiles::ActiveProfileController> IlluminationModel::profileController() const
{
    return m_profileController.lock();
}
} // namespace Ui::Illumination
