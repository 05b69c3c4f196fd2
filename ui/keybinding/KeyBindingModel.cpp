#include "ui/keybinding/KeyBindingModel.h"

namespace Ui::KeyBinding {

KeyBindingModel::KeyBindingModel(const std::shared_ptr<FunctionModelsFactory> &factory, QObject *parent)
    : QObject(parent)
    , m_factory(factory)
{
}

KeyBindingModel::~KeyBindingModel() = default;

void KeyBindingModel::setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller)
{
    m_profileController = controller;
}

std::shared_ptr<::Profiles::ActiveProfileController> KeyBindingModel::profileController() const
{
    return m_profileController.lock();
}

KeyBindingSubmodel *KeyBindingModel::bindingModel()
{
    return &m_bindingModel;
}

bool KeyBindingModel::enabled() const
{
    return m_enabled;
}

void KeyBindingModel::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged(enabled);
}

KeyBindingModeEnum KeyBindingModel::mode() const
{
    return m_mode;
}

void KeyBindingModel::setMode(KeyBindingModeEnum mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    emit modeChanged(mode);
}
} // namespace Ui::KeyBinding
