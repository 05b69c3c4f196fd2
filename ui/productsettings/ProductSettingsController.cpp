#include "ui/productsettings/ProductSettingsController.h"

#include "devices/abstraction/IMediaDockModule.h"
#include "devices/abstraction/INumpadModule.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_LOGGING_CATEGORY(lcProductSettingsController, "ui.product_settings.controller")

namespace Ui::ProductSettings {

ProductSettingsController::ProductSettingsController(const std::shared_ptr<ProductSettingsModelsFactory> &factory, QObject *parent)
    : QObject(parent)
    , m_factory(factory)
    , m_layoutModel(std::make_unique<DeviceLayout::DeviceLayoutModel>())
{
}

ProductSettingsController::~ProductSettingsController()
{
    m_layoutModel.reset();
    m_settingsModel.reset();
}

void ProductSettingsController::setDevice(const DeviceControllerPtr &dev)
{
    const std::shared_ptr<ProductSettingsModelsFactory> factory = m_factory.lock();
    NV_ASSERT(factory, "Models factory is not available.");
    std::unique_ptr<IProductSettingsModel> previous;
    std::unique_ptr<IProductSettingsModel> model = dev ? factory->createModel(dev) : nullptr;
    if (model || m_settingsModel) {
        previous = std::move(m_settingsModel);
        m_settingsModel = std::move(model);
        // Announced before the old model goes, so a view that reloads on the
        // signal never holds a deleted one.
        emit settingsModelChanged(m_settingsModel.get());
    }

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
    previous.reset();
}

DeviceControllerPtr ProductSettingsController::device() const
{
    return m_device.lock();
}

QObject *ProductSettingsController::settingsModel() const
{
    return m_settingsModel.get();
}

DeviceLayout::DeviceLayoutModel *ProductSettingsController::layoutModel() const
{
    return m_layoutModel.get();
}

void ProductSettingsController::updateLayout()
{
    const DeviceControllerPtr dev = m_device.lock();
    const DeviceProtocol::IProtocolPtr protocol = dev ? dev->protocol() : nullptr;
    if (protocol && protocol->status() == DeviceProtocol::IProtocol::Status::Ok
        && protocol->hasFeature(DeviceManifest::FeatureId::DeviceLayout))
        m_layoutModel->setLayout(dev, 5, DeviceProtocol::DeviceLayout::ViewType::Default);
    else
        m_layoutModel->resetLayout();
}

} // namespace Ui::ProductSettings
