#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

namespace Ui {

// Holds the value of one cell (row, column 0 under the root, role by name)
// and, while enabled, follows the model's data changes of that cell. It
// never owns the model and reads it as null once the model is gone.
class ModelDataWatcher : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *watchedModel READ watchedModel WRITE setWatchedModel NOTIFY
                   watchedModelChanged)
    Q_PROPERTY(QString watchedRole READ watchedRole WRITE setWatchedRole NOTIFY watchedRoleChanged)
    Q_PROPERTY(int watchedRow READ watchedRow WRITE setWatchedRow NOTIFY watchedRowChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(QVariant value READ value NOTIFY valueChanged)

public:
    explicit ModelDataWatcher(QObject *parent = nullptr);
    ~ModelDataWatcher() override;

    [[nodiscard]] QAbstractItemModel *watchedModel() const;
    void setWatchedModel(QAbstractItemModel *model);
    [[nodiscard]] QString watchedRole() const;
    void setWatchedRole(const QString &role);
    [[nodiscard]] int watchedRow() const;
    void setWatchedRow(int row);
    [[nodiscard]] bool enabled() const;
    void setEnabled(bool enabled);
    [[nodiscard]] QVariant value() const;

signals:
    void watchedModelChanged();
    void watchedRowChanged();
    void watchedRoleChanged();
    void enabledChanged();
    void valueChanged();

private:
    struct Impl;

    void connectModel();
    void disconnectModel();
    void resolveRole();
    void refresh();
    void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles);

    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }

    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui
