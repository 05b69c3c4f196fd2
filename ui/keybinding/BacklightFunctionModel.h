#pragma once

#include "ui/keybinding/AbstractFunctionModel.h"

#include <QAbstractListModel>
#include <QList>

#include <memory>

namespace Ui::KeyBinding {

// A lighting step, a brightness change or one chosen effect.
class BacklightFunctionModel : public AbstractFunctionModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel *actionsModel READ actionsModel CONSTANT FINAL)
    Q_PROPERTY(QAbstractListModel *effectsModel READ effectsModel CONSTANT FINAL)
    Q_PROPERTY(bool effectsVisible READ effectsVisible NOTIFY effectsVisibleChanged FINAL)

public:
    explicit BacklightFunctionModel(const QList<DeviceProtocol::Bindings::BacklightAction> &actions,
                                    QObject *parent = nullptr);
    ~BacklightFunctionModel() override;

    [[nodiscard]] QAbstractListModel *actionsModel() const;
    [[nodiscard]] QAbstractListModel *effectsModel() const;
    [[nodiscard]] bool effectsVisible() const;

    void retranslate() override;
    [[nodiscard]] QUrl componentUrl() const override;
    [[nodiscard]] Function function() const override;
    [[nodiscard]] DeviceProtocol::Bindings::Binding binding() const override;
    void setBinding(const DeviceProtocol::Bindings::Binding &binding) override;

signals:
    void effectsVisibleChanged();

public slots:
    void onActionIndexChanged(int index);
    void onEffectIndexChanged(int index);

private:
    void fillActionsModel();
    void fillEffectsModel();
    void updateEffectsVisible();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::KeyBinding
