#pragma once

#include "translations/ITranslatable.h"
#include "ui/keybinding/KeyBindingEnums.h"
#include "ui/keybinding/KeyBindingSubmodel.h"
#include "ui/qmlutils/ComboBoxModel.h"

#include <QObject>

#include <memory>

namespace Profiles {
class ActiveProfileController;
class KeyBindingsSubproperty;
} // namespace Profiles

namespace Ui::KeyBinding {

class FunctionModelsFactory;

// The key-binding screen of the shown device: whether binding is on in its
// active profile, the modes it offers, the current mode and the selected
// key's submodel.
class KeyBindingModel : public Translator::ITranslatable<QObject>
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged FINAL)
    Q_PROPERTY(Ui::KeyBinding::KeyBindingMode::EnumType mode READ mode WRITE setMode NOTIFY modeChanged FINAL)
    Q_PROPERTY(Ui::ComboBoxModel *modesModel READ modesModel CONSTANT FINAL)
    Q_PROPERTY(Ui::KeyBinding::KeyBindingSubmodel *bindingModel READ bindingModel CONSTANT FINAL)

public:
    explicit KeyBindingModel(std::shared_ptr<FunctionModelsFactory> modelsFactory, QObject *parent = nullptr);
    ~KeyBindingModel() override;

    // Empty without a shown device.
    void setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller);
    [[nodiscard]] std::shared_ptr<::Profiles::ActiveProfileController> profileController() const;

    // The profile's flag.
    [[nodiscard]] bool enabled() const;
    void setEnabled(bool enabled);
    [[nodiscard]] KeyBindingModeEnum mode() const;
    // A mode the device does not offer is refused.
    void setMode(KeyBindingModeEnum mode);
    // Members: the same objects for the whole run.
    [[nodiscard]] ComboBoxModel *modesModel() const;
    [[nodiscard]] KeyBindingSubmodel *bindingModel() const;

    void retranslate() override;

    [[nodiscard]] static QString modeName(KeyBindingModeEnum mode);

signals:
    void enabledChanged(bool enabled);
    void modeChanged(Ui::KeyBinding::KeyBindingModeEnum mode);

public slots:
    void onProfileChanged();
    void onEnabledChanged(bool state);

private:
    void setSubproperty(const std::shared_ptr<::Profiles::KeyBindingsSubproperty> &subproperty);
    void setAvailableModes(const QList<KeyBindingModeEnum> &modes);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::KeyBinding
