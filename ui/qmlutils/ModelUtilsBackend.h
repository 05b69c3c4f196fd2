#pragma once

#include <QModelIndex>
#include <QObject>
#include <QString>
#include <QVariant>

class QAbstractItemModel;
class QAbstractProxyModel;

namespace Ui {

// One cell of an item model for QML, outside a delegate: row `index`,
// column 0 under the root, role by name. QML hands null models and rows of
// -1 while loaders settle, so every operation warns and answers an empty
// result (-1, 0, an invalid index or value) instead of failing.
class ModelUtilsBackend : public QObject
{
    Q_OBJECT

public:
    ModelUtilsBackend();
    ~ModelUtilsBackend() override;

    // -1 when the model has no role of that name (its Latin-1 form).
    Q_INVOKABLE int getRoleByName(const QString &roleName, QObject *model) const;
    // The first row whose cell equals `value`, -1 when none does. The role
    // is looked up by its UTF-8 form; the model must have one column.
    Q_INVOKABLE int getListIndexByValue(const QAbstractItemModel *model, const QString &roleName,
                                        const QVariant &value) const;
    Q_INVOKABLE QVariant getData(QAbstractItemModel *model, int index, const QString &roleName) const;
    Q_INVOKABLE void setData(QAbstractItemModel *model, int index, const QString &roleName,
                             const QVariant &value) const;
    // The source row behind a proxy row; -1 when there is none.
    Q_INVOKABLE int mappedToSourceRow(QAbstractProxyModel *proxyModel, int row) const;
    // The proxy row showing a source row; -1 when it shows none.
    Q_INVOKABLE int mappedFromSourceRow(QAbstractProxyModel *proxyModel, int row) const;
    Q_INVOKABLE QModelIndex indexFromRow(QAbstractItemModel *model, int row) const;
    Q_INVOKABLE int indexToRow(const QModelIndex &index) const;
    Q_INVOKABLE int rowCount(QAbstractProxyModel *model) const;
};

} // namespace Ui
