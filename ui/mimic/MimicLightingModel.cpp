#include "ui/mimic/MimicLightingModel.h"

namespace Ui::Mimic {

MimicLightingModel::MimicLightingModel()
    : QObject(nullptr)
{
}

MimicLightingModel::~MimicLightingModel() = default;

void MimicLightingModel::setDevice(const DeviceControllerPtr &dev)
{
    m_device = dev;
}

DeviceControllerPtr MimicLightingModel::device() const
{
    return m_device.lock();
}
} // namespace Ui::Mimic
