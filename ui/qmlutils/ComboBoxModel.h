#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <memory>
#include <optional>

namespace Ui {

// The entries of a choice list and its current selection, shared by the
// model that owns the list and the combo box that shows it. QML never creates
// one; owners hand it out through ComboBoxModel* properties.
class ComboBoxModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bool hasName READ hasName CONSTANT FINAL)
    Q_PROPERTY(bool hasIcon READ hasIcon CONSTANT FINAL)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    struct Data
    {
        int32_t value = 0;
        std::optional<QString> name;
        std::optional<QString> description;
        std::optional<QUrl> icon;
        bool enabled = true;

        bool operator==(const Data &) const = default;
    };

    enum Roles {
        NameRole = Qt::UserRole + 1,
        IconSourceRole,
        ValueRole,
        DescriptionRole,
        EnabledRole,
    };

    // All entries must agree on having a name, an icon and a description.
    explicit ComboBoxModel(QList<Data> data = {});
    ~ComboBoxModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Fixed at construction from the first entry.
    [[nodiscard]] bool hasName() const;
    [[nodiscard]] bool hasIcon() const;
    [[nodiscard]] int count() const;

    // Any index is stored, in range or not.
    [[nodiscard]] int currentIndex() const;
    void setCurrentIndex(int index);
    // The current entry's value; -1 when the index is out of range.
    [[nodiscard]] int currentValue() const;
    // Selects the first entry of that value, or -1 when there is none.
    void setCurrentValue(int value);

    [[nodiscard]] QList<Data> dataList() const;
    // Replaces every entry and selects the first (-1 for an empty list).
    void resetData(QList<Data> data);
    // Each entry takes the name of the entry of its value in `named` (the
    // same list in another language); the entries and the selection stay.
    void rename(const QList<Data> &named);

signals:
    void currentIndexChanged(int index);
    void countChanged();

private:
    struct Impl;

    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }

    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui
