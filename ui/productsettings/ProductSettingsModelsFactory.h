#pragma once

#include "devices/abstraction/DeviceController.h"
#include "platform/ISystemControls.h"

#include <memory>

namespace ToastNotifications {
class IToastNotificationsManager;
}

namespace Ui::ProductSettings {

class IProductSettingsModel;

// Decides which settings model a device gets: keyboards and mice have one,
// every other kind none.
class ProductSettingsModelsFactory
{
public:
    // The mouse models' pointer settings: the process's own unless a test
    // passes its own. With `toasts`, each model tells what its device refuses.
    explicit ProductSettingsModelsFactory(
            std::shared_ptr<Platform::IMouseSettings> mouseSettings = {},
            std::shared_ptr<::ToastNotifications::IToastNotificationsManager> toasts = {});
    ~ProductSettingsModelsFactory();

    // Null for an empty device, one whose session is not Ok, or one without
    // product settings.
    [[nodiscard]] std::unique_ptr<IProductSettingsModel> createModel(const DeviceControllerPtr &dev) const;

private:
    [[nodiscard]] std::unique_ptr<IProductSettingsModel> makeModel(const DeviceControllerPtr &dev) const;

    std::shared_ptr<Platform::IMouseSettings> m_mouseSettings;
    std::shared_ptr<::ToastNotifications::IToastNotificationsManager> m_toasts;
};

} // namespace Ui::ProductSettings
