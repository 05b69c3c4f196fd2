#pragma once

#include "keys/ids/DeviceKey.h"
#include <QVariant>

#include <QObject>

#include <memory>

namespace Ui::KeyBinding {

// The key-binding screen's selected key and the layout its names follow. Until its screen is built it keeps what
// the core model gives it.
class KeyBindingSubmodel : public QObject
{
    Q_OBJECT

public:
    explicit KeyBindingSubmodel(QObject *parent = nullptr);
    ~KeyBindingSubmodel() override;

    // -1: none.
    void setVisualLayout(int layout);
    [[nodiscard]] int visualLayout() const;
    // A DeviceKey::Id; None until a key is selected.
    [[nodiscard]] QVariant selectedKey() const;
    void setSelectedKey(DeviceKey::Id key);

signals:
    void selectedKeyChanged(DeviceKey::Id keyValue);

private:
    int m_visualLayout = -1;
    DeviceKey::Id m_selectedKey = DeviceKey::Id::None;
};

} // namespace Ui::KeyBinding
