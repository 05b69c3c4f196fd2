#pragma once

#include "ui/keybinding/FunctionModelsFactory.h"
#include "ui/keybinding/KeyBindingMode.h"
#include "ui/keybinding/KeyBindingSubmodel.h"

#include <QObject>

#include <memory>

namespace Profiles {
class ActiveProfileController;
class MacroAssignmentsController;
} // namespace Profiles

namespace Ui::KeyBinding {

// The key-binding screen's root model: the mode, whether binding is on, and the selected key's submodel. Until its
// screen is built it keeps what the core model gives it.
class KeyBindingModel : public QObject
{
    Q_OBJECT

public:
    KeyBindingModel(const std::shared_ptr<FunctionModelsFactory> &factory, QObject *parent = nullptr);
    ~KeyBindingModel() override;

    void setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller);
    [[nodiscard]] std::shared_ptr<::Profiles::ActiveProfileController> profileController() const;
    // A member: never null.
    [[nodiscard]] KeyBindingSubmodel *bindingModel();
    [[nodiscard]] bool enabled() const;
    void setEnabled(bool enabled);
    [[nodiscard]] KeyBindingModeEnum mode() const;
    void setMode(KeyBindingModeEnum mode);

signals:
    void enabledChanged(bool enabled);
    void modeChanged(Ui::KeyBinding::KeyBindingModeEnum mode);

private:
    std::weak_ptr<FunctionModelsFactory> m_factory;
    std::weak_ptr<::Profiles::ActiveProfileController> m_profileController;
    KeyBindingSubmodel m_bindingModel;
    bool m_enabled = false;
    KeyBindingModeEnum m_mode = KeyBindingMode::Remap;
};

} // namespace Ui::KeyBinding
