#pragma once

#include "ui/keybinding/AbstractFunctionModel.h"

#include <QAbstractListModel>
#include <QUuid>

#include <memory>

namespace Ui::Macros {
class MacroListModel;
}

namespace Ui::KeyBinding {

// One of the active profile's macros, with its row in the macro list.
class MacroFunctionModel : public AbstractFunctionModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel *macroListModel READ macroListModel CONSTANT FINAL)
    Q_PROPERTY(QUuid macroId READ macroId WRITE setMacroId NOTIFY macroIdChanged FINAL)
    Q_PROPERTY(int macroIndex READ macroIndex NOTIFY macroIndexChanged FINAL)

public:
    explicit MacroFunctionModel(const std::shared_ptr<Ui::Macros::MacroListModel> &macrosModel,
                                QObject *parent = nullptr);
    ~MacroFunctionModel() override;

    [[nodiscard]] QAbstractListModel *macroListModel() const;
    [[nodiscard]] QUuid macroId() const;
    void setMacroId(const QUuid &id);
    // -1 while the list has no such macro.
    [[nodiscard]] int macroIndex() const;

    void retranslate() override;
    [[nodiscard]] QUrl componentUrl() const override;
    [[nodiscard]] Function function() const override;
    [[nodiscard]] DeviceProtocol::Bindings::Binding binding() const override;
    void setBinding(const DeviceProtocol::Bindings::Binding &binding) override;

signals:
    void macroIdChanged();
    void macroIndexChanged();

public slots:
    void updateMacroIndex();

private:
    bool applyMacroId(const QUuid &id);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::KeyBinding
