#pragma once

#include "ui/keybinding/AbstractFunctionModel.h"

#include <QAbstractListModel>
#include <QList>

#include <memory>

namespace Ui::KeyBinding {

// One system shortcut action from the list offered for the key.
class OsCommandFunctionModel : public AbstractFunctionModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel *actionsModel READ actionsModel CONSTANT)

public:
    explicit OsCommandFunctionModel(const QList<DeviceProtocol::Bindings::WindowsShortcutAction> &actions,
                                    QObject *parent = nullptr);
    ~OsCommandFunctionModel() override;

    [[nodiscard]] QAbstractListModel *actionsModel() const;

    void retranslate() override;
    [[nodiscard]] QUrl componentUrl() const override;
    [[nodiscard]] Function function() const override;
    [[nodiscard]] DeviceProtocol::Bindings::Binding binding() const override;
    void setBinding(const DeviceProtocol::Bindings::Binding &binding) override;

public slots:
    void onActionIndexChanged(int index);

private:
    void fillActionsModel();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::KeyBinding
