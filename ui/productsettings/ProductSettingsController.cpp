#include "ui/productsettings/ProductSettingsController.h"

#include "devices/abstraction/IMediaDockModule.h"
#include "devices/abstraction/INumpadModule.h"

namespace Ui::ProductSettings {

ProductSettingsController::ProductSettingsController(const std::shared_ptr<ProductSettingsModelsFactory> &factory, QObject *parent)
    : QObject(parent)
    , m_factory(factory)
    , m_layoutModel(std::make_unique<DeviceLayout::DeviceLayoutModel>())
{
}

ProductSettingsController::~ProductSettingsController() = default;

void ProductSettingsController::setDevice(const DeviceControllerPtr &dev)
{
    for (const QMetaObject::Connection &connection : std::as_const(m_moduleConnections))
        disconnect(connection);
    m_moduleConnections.clear();
    m_device = dev;
    if (dev) {
        // An attached or removed module gives another picture.
        const DeviceProtocol::IProtocolPtr protocol = dev->protocol();
        if (const auto numpad = featureAs<DeviceProtocol::INumpadModule>(*protocol, DeviceManifest::FeatureId::Numpad))
            m_moduleConnections.append(connect(numpad.get(), &DeviceProtocol::INumpadModule::positionChanged, this,
                                               &ProductSettingsController::updateLayout));
        if (const auto dock =
                    featureAs<DeviceProtocol::IMediaDockModule>(*protocol, DeviceManifest::FeatureId::MediaDock))
            m_moduleConnections.append(connect(dock.get(), &DeviceProtocol::IMediaDockModule::positionChanged, this,
                                               &ProductSettingsController::updateLayout));
    }
    updateLayout();
}

DeviceControllerPtr ProductSettingsController::device() const
{
    return m_device.lock();
}

DeviceLayout::DeviceLayoutModel *ProductSettingsController::layoutModel() const
{
    return m_layoutModel.get();
}

void ProductSettingsController::updateLayout()
{
    const DeviceControllerPtr dev = m_device.lock();
    if (dev && dev->protocol()->hasFeature(DeviceManifest::FeatureId::DeviceLayout))
        m_layoutModel->setLayout(dev, 5, DeviceProtocol::DeviceLayout::ViewType::Default);
    else
        m_layoutModel->resetLayout();
}

} // namespace Ui::ProductSettings
