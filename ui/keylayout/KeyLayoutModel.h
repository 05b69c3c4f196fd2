#pragma once

#include "devices/abstraction/DeviceController.h"
#include "keys/ids/DeviceKey.h"
#include "ui/keybinding/KeyBindingEnums.h"

#include <QObject>

#include <memory>

namespace Profiles {
class ActiveProfileController;
class MacroAssignmentsController;
} // namespace Profiles

namespace Ui::KeyLayout {

// The active device's keys as the key-binding and lighting screens draw them. Until its screen is built it keeps
// what the core model gives it.
class KeyLayoutModel : public QObject
{
    Q_OBJECT

public:
    explicit KeyLayoutModel(QObject *parent = nullptr);
    ~KeyLayoutModel() override;

    void setDevice(const DeviceControllerPtr &dev);
    // The device given last, while it exists.
    [[nodiscard]] DeviceControllerPtr device() const;
    void setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller);
    [[nodiscard]] std::shared_ptr<::Profiles::ActiveProfileController> profileController() const;
    [[nodiscard]] bool enabled() const;
    void setEnabled(bool enabled);
    [[nodiscard]] Ui::KeyBinding::KeyBindingModeEnum mode() const;
    void setMode(Ui::KeyBinding::KeyBindingModeEnum mode);
    // Redraws the key's row.
    void updateLayoutForKey(DeviceKey::Id key);
    // The keys redrawn so far, in order.
    [[nodiscard]] QList<DeviceKey::Id> updatedKeys() const;

signals:
    void enabledChanged();
    void modeChanged();

private:
    std::weak_ptr<DeviceController> m_device;
    std::weak_ptr<::Profiles::ActiveProfileController> m_profileController;
    bool m_enabled = false;
    Ui::KeyBinding::KeyBindingModeEnum m_mode = Ui::KeyBinding::KeyBindingMode::Remap;
    QList<DeviceKey::Id> m_updatedKeys;
};

} // namespace Ui::KeyLayout
