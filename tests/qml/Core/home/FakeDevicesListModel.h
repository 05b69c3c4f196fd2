#pragma once

#include <QAbstractListModel>
#include <QSortFilterProxyModel>
#include <QVariantMap>

namespace TestBench {

// The devices list as the home screen sees it: the list model's roles by
// name, each row a map set from QML, and the sorting proxy over it.
class FakeDevicesListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit FakeDevicesListModel(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return rowCount(); }

    // Every row anew; a missing value takes the working keyboard's.
    Q_INVOKABLE void setRows(const QVariantList &rows);
    // One more row at the end, as a device that comes is added.
    Q_INVOKABLE void appendRow(const QVariantMap &row);
    // The given values of one row; the others stay.
    Q_INVOKABLE void updateRow(int row, const QVariantMap &values);
    Q_INVOKABLE void removeRow(int row);

signals:
    void countChanged();

private:
    [[nodiscard]] QVariantMap completed(const QVariantMap &row) const;

    QList<QVariantMap> m_rows;
};

} // namespace TestBench
