#pragma once

#include "translations/ITranslatable.h"
#include "ui/keybinding/KeyBindingEnums.h"

#include <QAbstractListModel>
#include <QList>

#include <memory>

namespace Ui::KeyBinding {

// The functions offered for the selected key, with their names and icons.
class KeyBindingFunctionsListModel : public Translator::ITranslatable<QAbstractListModel>
{
    Q_OBJECT

public:
    enum Roles {
        NameRole = Qt::UserRole,
        IconSourceRole,
        CodeRole,
    };

    explicit KeyBindingFunctionsListModel(QObject *parent = nullptr);
    ~KeyBindingFunctionsListModel() override;

    // Resets only when the list differs from the one shown.
    void setFunctions(const QList<BindingFunctionEnum> &functions);
    [[nodiscard]] QList<BindingFunctionEnum> functions() const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    void retranslate() override;

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::KeyBinding
