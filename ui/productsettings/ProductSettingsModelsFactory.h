#pragma once

#include "devices/abstraction/DeviceController.h"
#include "platform/ISystemControls.h"

#include <memory>

namespace Ui::ProductSettings {

class IProductSettingsModel;

// Decides which settings model a device gets: keyboards and mice have one,
// every other kind none.
class ProductSettingsModelsFactory
{
public:
    // The mouse models' pointer settings: the process's own unless a test
    // passes its own.
    explicit ProductSettingsModelsFactory(std::shared_ptr<Platform::IMouseSettings> mouseSettings = {});
    ~ProductSettingsModelsFactory();

    // Null for an empty device, one whose session is not Ok, or one without
    // product settings.
    [[nodiscard]] std::unique_ptr<IProductSettingsModel> createModel(const DeviceControllerPtr &dev) const;

private:
    std::shared_ptr<Platform::IMouseSettings> m_mouseSettings;
};

} // namespace Ui::ProductSettings
