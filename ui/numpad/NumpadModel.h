#pragma once

#include "keys/ids/DeviceKey.h"

#include <QObject>

#include <memory>

namespace Profiles {
class ActiveProfileController;
class MacroAssignmentsController;
} // namespace Profiles
namespace AssetsStorage {
class NumpadAssetsStorage;
}

namespace Ui::Numpad {

// The numpad key images of the active device's profile. Until its screen is built it keeps what the core model
// gives it.
class NumpadModel : public QObject
{
    Q_OBJECT

public:
    NumpadModel(const std::shared_ptr<::AssetsStorage::NumpadAssetsStorage> &assets, QObject *parent = nullptr);
    ~NumpadModel() override;

    void setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller);
    [[nodiscard]] std::shared_ptr<::Profiles::ActiveProfileController> profileController() const;
    [[nodiscard]] DeviceKey::Id selectedKey() const;
    void setSelectedKey(DeviceKey::Id key);

private:
    std::weak_ptr<::AssetsStorage::NumpadAssetsStorage> m_assets;
    std::weak_ptr<::Profiles::ActiveProfileController> m_profileController;
    DeviceKey::Id m_selectedKey = DeviceKey::Id::None;
};

} // namespace Ui::Numpad
