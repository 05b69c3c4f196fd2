#pragma once

#include "devices/abstraction/DeviceController.h"
#include "ui/devicelayout/DeviceLayoutModel.h"
#include "ui/productsettings/ProductSettingsModelsFactory.h"

#include <QObject>

#include <memory>

namespace Ui::ProductSettings {

// The product settings screen of the active device. Until its screen is built it keeps what the core model gives
// it.
class ProductSettingsController : public QObject
{
    Q_OBJECT
    // The active device's picture on the product settings and DPI sub-screens.
    Q_PROPERTY(Ui::DeviceLayout::DeviceLayoutModel *layoutModel READ layoutModel CONSTANT FINAL)

public:
    ProductSettingsController(const std::shared_ptr<ProductSettingsModelsFactory> &factory, QObject *parent = nullptr);
    ~ProductSettingsController() override;

    void setDevice(const DeviceControllerPtr &dev);
    // The device given last, while it exists.
    [[nodiscard]] DeviceControllerPtr device() const;

    [[nodiscard]] DeviceLayout::DeviceLayoutModel *layoutModel() const;

private:
    void updateLayout();

    std::weak_ptr<ProductSettingsModelsFactory> m_factory;
    std::weak_ptr<DeviceController> m_device;
    std::unique_ptr<DeviceLayout::DeviceLayoutModel> m_layoutModel;
    QList<QMetaObject::Connection> m_moduleConnections;
};

} // namespace Ui::ProductSettings
