#include "ui/keylayout/KeyLayoutModel.h"

namespace Ui::KeyLayout {

KeyLayoutModel::KeyLayoutModel(QObject *parent)
    : QObject(parent)
{
}

KeyLayoutModel::~KeyLayoutModel() = default;

void KeyLayoutModel::setDevice(const DeviceControllerPtr &dev)
{
    m_device = dev;
}

DeviceControllerPtr KeyLayoutModel::device() const
{
    return m_device.lock();
}

void KeyLayoutModel::setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller)
{
    m_profileController = controller;
}

std::shared_ptr<::Profiles::ActiveProfileController> KeyLayoutModel::profileController() const
{
    return m_profileController.lock();
}

bool KeyLayoutModel::enabled() const
{
    return m_enabled;
}

void KeyLayoutModel::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

Ui::KeyBinding::KeyBindingModeEnum KeyLayoutModel::mode() const
{
    return m_mode;
}

void KeyLayoutModel::setMode(Ui::KeyBinding::KeyBindingModeEnum mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    emit modeChanged();
}

void KeyLayoutModel::updateLayoutForKey(DeviceKey::Id key)
{
    m_updatedKeys.append(key);
}

QList<DeviceKey::Id> KeyLayoutModel::updatedKeys() const
{
    return m_updatedKeys;
}
} // namespace Ui::KeyLayout
