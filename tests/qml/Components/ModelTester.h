#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QStandardItemModel>
#include <QVariantList>

#include <memory>

class QAbstractItemModelTester;

namespace TestBench {

// QML type "ModelTester" of "Tavrin.TestBench": watches `model` with Qt's
// item model tester, which fails the running test on a broken model
// contract.
class ModelTester : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *model READ model WRITE setModel NOTIFY modelChanged)

public:
    explicit ModelTester(QObject *parent = nullptr);
    ~ModelTester() override;

    [[nodiscard]] QAbstractItemModel *model() const;
    void setModel(QAbstractItemModel *model);

Q_SIGNALS:
    void modelChanged();

private:
    QPointer<QAbstractItemModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

// QML type "RowsModel" of "Tavrin.TestBench": an item model of `rows`, each
// a map of role name to value; every row has the roles of the first. Setting
// `rows` resets the model. (Qt 6.4's ListModel crashes under the model
// tester, which reads an invalid index.)
class RowsModel : public QStandardItemModel
{
    Q_OBJECT
    Q_PROPERTY(QVariantList rows READ rows WRITE setRows NOTIFY rowsChanged)

public:
    explicit RowsModel(QObject *parent = nullptr);

    [[nodiscard]] QVariantList rows() const;
    void setRows(const QVariantList &rows);

Q_SIGNALS:
    void rowsChanged();

private:
    QVariantList m_rows;
};

} // namespace TestBench
