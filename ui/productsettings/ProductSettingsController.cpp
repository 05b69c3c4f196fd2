#include "ui/productsettings/ProductSettingsController.h"

namespace Ui::ProductSettings {

ProductSettingsController::ProductSettingsController(const std::shared_ptr<ProductSettingsModelsFactory> &factory, QObject *parent)
    : QObject(parent)
    , m_factory(factory)
{
}

ProductSettingsController::~ProductSettingsController() = default;

void ProductSettingsController::setDevice(const DeviceControllerPtr &dev)
{
    m_device = dev;
}

DeviceControllerPtr ProductSettingsController::device() const
{
    return m_device.lock();
}
} // namespace Ui::ProductSettings
