#include "ui/productsettings/ProductSettingsModelsFactory.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "ui/productsettings/KeyboardProductSettingsModel.h"
#include "ui/productsettings/MouseProductSettingsModel.h"

NV_LOGGING_CATEGORY(lcProductSettingsFactory, "ui.product_settings.factory")

namespace Ui::ProductSettings {

ProductSettingsModelsFactory::ProductSettingsModelsFactory(
        std::shared_ptr<Platform::IMouseSettings> mouseSettings,
        std::shared_ptr<::ToastNotifications::IToastNotificationsManager> toasts)
    : m_mouseSettings(std::move(mouseSettings))
    , m_toasts(std::move(toasts))
{
}

ProductSettingsModelsFactory::~ProductSettingsModelsFactory() = default;

std::unique_ptr<IProductSettingsModel> ProductSettingsModelsFactory::createModel(const DeviceControllerPtr &dev) const
{
    std::unique_ptr<IProductSettingsModel> model = makeModel(dev);
    if (model && m_toasts)
        model->tellRefusals(m_toasts);
    return model;
}

std::unique_ptr<IProductSettingsModel> ProductSettingsModelsFactory::makeModel(const DeviceControllerPtr &dev) const
{
    if (!dev)
        return nullptr;
    const DeviceProtocol::IProtocolPtr protocol = dev->protocol();
    if (!protocol || protocol->status() != DeviceProtocol::IProtocol::Status::Ok)
        return nullptr;
    const auto info = dev->manifest().config<DeviceManifest::FeatureId::DeviceInfo>();
    if (!info) {
        qCWarning(lcProductSettingsFactory) << dev << "has no device information.";
        return nullptr;
    }
    using DeviceType = DeviceProtocol::DeviceInfo::DeviceType;
    switch (info->deviceType) {
    case DeviceType::Keyboard:
        return std::make_unique<KeyboardProductSettingsModel>(dev);
    case DeviceType::Mouse:
        return m_mouseSettings ? std::make_unique<MouseProductSettingsModel>(dev, nullptr, m_mouseSettings)
                               : std::make_unique<MouseProductSettingsModel>(dev);
    case DeviceType::AirCooler:
    case DeviceType::Case:
    case DeviceType::Fan:
    case DeviceType::PSU:
    case DeviceType::Pump:
    case DeviceType::Dongle:
        return nullptr;
    }
    // A manifest read from disk may carry any number.
    qCWarning(lcProductSettingsFactory) << "Unhandled device type: " << info->deviceType;
    return nullptr;
}

} // namespace Ui::ProductSettings
