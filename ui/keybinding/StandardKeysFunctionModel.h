#pragma once

#include "devices/types/DeviceLayout.h"
#include "ui/keybinding/AbstractFunctionModel.h"

#include <QAbstractListModel>

#include <memory>

namespace Ui::KeyBinding {

// A key with modifiers (Default tab), a special character (Special) or an F
// key (FKeys). The lists are set while disconnected, so what the program
// shows never comes back as a user's choice.
class StandardKeysFunctionModel : public AbstractFunctionModel
{
    Q_OBJECT
    Q_PROPERTY(Ui::KeyBinding::StandardKeyType::EnumType keyType READ keyType WRITE setKeyType NOTIFY keyTypeChanged)
    Q_PROPERTY(QAbstractListModel *keysListModel READ keysListModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *modifiersListModel READ modifiersListModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *fKeysListModel READ fKeysListModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *specialSymbolsListModel READ specialSymbolsListModel CONSTANT)
    Q_PROPERTY(bool modifiersVisible READ modifiersVisible NOTIFY modifiersVisibleChanged)

public:
    // The keys are named as a device of `layout` names them.
    explicit StandardKeysFunctionModel(DeviceProtocol::DeviceLayout::VisualLayout layout, QObject *parent = nullptr);
    ~StandardKeysFunctionModel() override;

    [[nodiscard]] StandardKeyTypeEnum keyType() const;
    void setKeyType(StandardKeyTypeEnum type);
    [[nodiscard]] QAbstractListModel *keysListModel() const;
    [[nodiscard]] QAbstractListModel *modifiersListModel() const;
    [[nodiscard]] QAbstractListModel *fKeysListModel() const;
    [[nodiscard]] QAbstractListModel *specialSymbolsListModel() const;
    [[nodiscard]] bool modifiersVisible() const;

    void retranslate() override;
    [[nodiscard]] QUrl componentUrl() const override;
    [[nodiscard]] Function function() const override;
    [[nodiscard]] DeviceProtocol::Bindings::Binding binding() const override;
    [[nodiscard]] bool isEmpty() const override;
    void setBinding(const DeviceProtocol::Bindings::Binding &binding) override;

signals:
    void keyTypeChanged();
    void modifiersVisibleChanged();

public slots:
    void onKeyChanged();
    void onFKeyChanged();
    void onModifiersChanged();
    void onSymbolChanged();

private:
    void connectModels();
    void disconnectModels();
    void syncModels();
    void updateModifiersVisible();
    bool applyKeyType(StandardKeyTypeEnum type);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::KeyBinding
