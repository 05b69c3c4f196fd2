#pragma once


#include <QObject>

#include <memory>

namespace Ui::ProductSettings {

// Makes the keyboard or mouse settings model for a device type. Until its screen is built it keeps what the core
// model gives it.
class ProductSettingsModelsFactory : public QObject
{
    Q_OBJECT

public:
    ProductSettingsModelsFactory();
    ~ProductSettingsModelsFactory() override;

private:
};

} // namespace Ui::ProductSettings
