#include "ui/keybinding/KeyBindingSubmodel.h"

namespace Ui::KeyBinding {

KeyBindingSubmodel::KeyBindingSubmodel(QObject *parent)
    : QObject(parent)
{
}

KeyBindingSubmodel::~KeyBindingSubmodel() = default;

void KeyBindingSubmodel::setVisualLayout(int layout)
{
    m_visualLayout = layout;
}

int KeyBindingSubmodel::visualLayout() const
{
    return m_visualLayout;
}

QVariant KeyBindingSubmodel::selectedKey() const
{
    return QVariant::fromValue(m_selectedKey);
}

void KeyBindingSubmodel::setSelectedKey(DeviceKey::Id key)
{
    if (m_selectedKey == key)
        return;
    m_selectedKey = key;
    emit selectedKeyChanged(key);
}
} // namespace Ui::KeyBinding
