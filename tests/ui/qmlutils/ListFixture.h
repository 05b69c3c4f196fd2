#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QVariant>

// A list model for the model helpers' tests: rows of named roles, changed
// silently or with a notification the test chooses, and counting its reads.
class ListFixture : public QAbstractListModel
{
    Q_OBJECT

public:
    // `roles` name the roles Qt::UserRole + 1, + 2, ... in order.
    ListFixture(QList<QByteArray> roles, QList<QVariantList> rows, QObject *parent = nullptr)
        : QAbstractListModel(parent)
        , m_roles(std::move(roles))
        , m_rows(std::move(rows))
    {
    }

    static constexpr int firstRole = Qt::UserRole + 1;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        ++m_reads;
        const int column = role - firstRole;
        if (!index.isValid() || column < 0 || column >= m_roles.size())
            return {};
        return m_rows.at(index.row()).value(column);
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        setSilently(index.row(), role, value);
        emit dataChanged(index, index, {role});
        return true;
    }

    QHash<int, QByteArray> roleNames() const override
    {
        QHash<int, QByteArray> names;
        for (int i = 0; i < m_roles.size(); ++i)
            names.insert(firstRole + i, m_roles.at(i));
        return names;
    }

    void setSilently(int row, int role, const QVariant &value) { m_rows[row][role - firstRole] = value; }

    void notify(int top, int bottom, const QList<int> &roles)
    {
        emit dataChanged(index(top, 0), index(bottom, 0), roles);
    }

    int takeReads()
    {
        const int reads = m_reads;
        m_reads = 0;
        return reads;
    }

private:
    QList<QByteArray> m_roles;
    QList<QVariantList> m_rows;
    mutable int m_reads = 0;
};
