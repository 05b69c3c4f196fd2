#include "ui/productsettings/ProductSettingsModelsFactory.h"

namespace Ui::ProductSettings {

ProductSettingsModelsFactory::ProductSettingsModelsFactory()
    : QObject(nullptr)
{
}

ProductSettingsModelsFactory::~ProductSettingsModelsFactory() = default;
} // namespace Ui::ProductSettings
