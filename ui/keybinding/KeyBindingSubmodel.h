#pragma once

#include "keys/ids/DeviceKey.h"
#include "ui/keybinding/KeyBindingEnums.h"

#include <QAbstractListModel>
#include <QObject>
#include <QVariant>

#include <memory>

namespace Profiles {
class KeyBindingsSubproperty;
}

namespace Ui::KeyBinding {

class FunctionModelsFactory;

// The selected key: its name on the device's layout, its binding in the
// mode's layer, the functions offered for it and the editor of its binding.
// Every edit is written into the profile at once.
class KeyBindingSubmodel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant selectedKey READ selectedKey WRITE setSelectedKey NOTIFY selectedKeyChanged FINAL)
    Q_PROPERTY(QString selectedKeyName READ selectedKeyName NOTIFY selectedKeyNameChanged FINAL)
    Q_PROPERTY(Ui::KeyBinding::BindingFunction::EnumType selectedFunction READ selectedFunction WRITE
                       setSelectedFunction NOTIFY selectedFunctionChanged FINAL)
    Q_PROPERTY(QAbstractListModel *functionsModel READ functionsModel CONSTANT FINAL)
    Q_PROPERTY(QObject *functionModel READ functionModel NOTIFY functionModelChanged FINAL)

public:
    explicit KeyBindingSubmodel(std::shared_ptr<FunctionModelsFactory> modelsFactory, QObject *parent = nullptr);
    ~KeyBindingSubmodel() override;

    // A DeviceKey::Id; None while no key is selected.
    [[nodiscard]] QVariant selectedKey() const;
    // A value that names no key is ignored.
    void setSelectedKey(const QVariant &key);
    [[nodiscard]] QString selectedKeyName() const;
    [[nodiscard]] BindingFunctionEnum selectedFunction() const;
    void setSelectedFunction(BindingFunctionEnum function);
    [[nodiscard]] QAbstractListModel *functionsModel() const;
    // Null for Default and Disable.
    [[nodiscard]] QObject *functionModel() const;

    // The owner's.
    void setMode(KeyBindingModeEnum mode);
    void setSubproperty(const std::shared_ptr<::Profiles::KeyBindingsSubproperty> &subproperty);
    // A DeviceProtocol::DeviceLayout::VisualLayout; -1 without one.
    void setVisualLayout(int layout);
    [[nodiscard]] int visualLayout() const;
    // A button's name is words of the interface: read again in its language.
    void renameSelectedKey();

    // Removes the key's entry and clears the selection.
    Q_INVOKABLE void clearBinding();
    // Puts the layer's default bindings back.
    Q_INVOKABLE void resetCurrentLayer();

signals:
    void selectedKeyChanged(DeviceKey::Id keyValue);
    void selectedKeyNameChanged();
    void selectedFunctionChanged();
    void functionModelChanged();

public slots:
    void onKeysChanged();
    void onEnabledChanged();
    void onFuncModelChanged();

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::KeyBinding
