#include "ui/numpad/NumpadModel.h"

namespace Ui::Numpad {

NumpadModel::NumpadModel(const std::shared_ptr<::AssetsStorage::NumpadAssetsStorage> &assets, QObject *parent)
    : QObject(parent)
    , m_assets(assets)
{
}

NumpadModel::~NumpadModel() = default;

void NumpadModel::setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller)
{
    m_profileController = controller;
}

std::shared_ptr<::Profiles::ActiveProfileController> NumpadModel::profileController() const
{
    return m_profileController.lock();
}

DeviceKey::Id NumpadModel::selectedKey() const
{
    return m_selectedKey;
}

void NumpadModel::setSelectedKey(DeviceKey::Id key)
{
    m_selectedKey = key;
}
} // namespace Ui::Numpad
