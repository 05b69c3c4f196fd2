#pragma once

#include "devices/abstraction/DeviceController.h"
#include "ui/devicelayout/DeviceLayoutModel.h"
#include "ui/productsettings/IProductSettingsModel.h"
#include "ui/productsettings/ProductSettingsModelsFactory.h"

#include <QObject>

#include <memory>

namespace Ui::ProductSettings {

// Follows the active device: owns the settings model that fits it and the
// device picture shown beside the product settings and DPI panels.
class ProductSettingsController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *settingsModel READ settingsModel NOTIFY settingsModelChanged FINAL)
    // The active device's picture on the product settings and DPI sub-screens.
    Q_PROPERTY(Ui::DeviceLayout::DeviceLayoutModel *layoutModel READ layoutModel CONSTANT FINAL)

public:
    ProductSettingsController(const std::shared_ptr<ProductSettingsModelsFactory> &factory, QObject *parent = nullptr);
    ~ProductSettingsController() override;

    // Every call that yields a model replaces and announces it, the same
    // device included; the old model goes after the announcement.
    void setDevice(const DeviceControllerPtr &dev);
    // The device given last, while it exists.
    [[nodiscard]] DeviceControllerPtr device() const;

    [[nodiscard]] QObject *settingsModel() const;
    [[nodiscard]] DeviceLayout::DeviceLayoutModel *layoutModel() const;

signals:
    void settingsModelChanged(QObject *model);

private:
    void updateLayout();

    std::weak_ptr<ProductSettingsModelsFactory> m_factory;
    std::weak_ptr<DeviceController> m_device;
    std::unique_ptr<IProductSettingsModel> m_settingsModel;
    std::unique_ptr<DeviceLayout::DeviceLayoutModel> m_layoutModel;
    QList<QMetaObject::Connection> m_moduleConnections;
};

} // namespace Ui::ProductSettings
