#pragma once

#include "translations/ITranslatable.h"

#include <QAbstractListModel>
#include <QChar>
#include <QList>

#include <memory>

namespace Ui::KeyBinding {

// The eight modifier check boxes of the standard keys' Default tab.
class ModifiersKeyListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        NameRole = Qt::UserRole,
        IsSelectedRole,
    };

    explicit ModifiersKeyListModel(QObject *parent = nullptr);
    ~ModifiersKeyListModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // ModifiersKeyFlag bits.
    [[nodiscard]] int modifiers() const;
    // Announces the new value before the rows follow.
    void setModifiers(int flags);

signals:
    void modifiersKeysChanged();

private:
    void updateModifiers();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

// The F1 to F24 radio buttons of the FKeys tab; at most one is selected.
class FKeyListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        NameRole = Qt::UserRole,
        IsSelectedRole,
    };

    FKeyListModel();
    ~FKeyListModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // A DeviceKey::Id; None when nothing is selected.
    [[nodiscard]] int selectedKey() const;
    void setSelectedKey(int key);

signals:
    void selectedKeyChanged();

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

// The special characters of the Special tab with their described names.
class SpecialSymbolsList : public Translator::ITranslatable<QAbstractListModel>
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged FINAL)

public:
    struct Symbol
    {
        QChar symbol;
        const char *description;
    };

    enum Roles {
        SymbolRole = Qt::UserRole,
        DescriptionRole,
    };

    explicit SpecialSymbolsList(QObject *parent = nullptr);
    ~SpecialSymbolsList() override;

    // Shared by every list, built once.
    [[nodiscard]] static const QList<Symbol> &symbols();

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    void retranslate() override;

    [[nodiscard]] int currentIndex() const;
    // The user's choice: announced as done.
    void setCurrentIndex(int index);
    // Null when no row is current.
    [[nodiscard]] QChar currentSymbol() const;
    // The program's choice: no row for a character outside the table.
    void setCurrentSymbol(QChar symbol);

signals:
    void currentIndexChanged();
    void currentSymbolSettingDone();

private:
    bool applyCurrentIndex(int index);

    int m_currentIndex = -1;
};

} // namespace Ui::KeyBinding
