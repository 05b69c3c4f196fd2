#include "qml/Components/ModelTester.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QQmlEngine>

namespace TestBench {

namespace {

void registerModelTester()
{
    qmlRegisterType<ModelTester>("Tavrin.TestBench", 1, 0, "ModelTester");
    qmlRegisterType<RowsModel>("Tavrin.TestBench", 1, 0, "RowsModel");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerModelTester)

ModelTester::ModelTester(QObject *parent) : QObject(parent) {}

ModelTester::~ModelTester() = default;

QAbstractItemModel *ModelTester::model() const
{
    return m_model;
}

void ModelTester::setModel(QAbstractItemModel *model)
{
    if (m_model == model)
        return;
    m_tester.reset();
    m_model = model;
    if (model)
        m_tester = std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    Q_EMIT modelChanged();
}

RowsModel::RowsModel(QObject *parent) : QStandardItemModel(parent) {}

QVariantList RowsModel::rows() const
{
    return m_rows;
}

void RowsModel::setRows(const QVariantList &rows)
{
    m_rows = rows;
    beginResetModel();
    blockSignals(true);
    QStandardItemModel::clear();
    const QStringList names = rows.isEmpty() ? QStringList() : rows.first().toMap().keys();
    QHash<int, QByteArray> roleNames;
    for (int i = 0; i < names.size(); ++i)
        roleNames.insert(Qt::UserRole + i, names.at(i).toUtf8());
    setItemRoleNames(roleNames);
    for (const QVariant &row : rows) {
        const QVariantMap map = row.toMap();
        auto *item = new QStandardItem;
        for (int i = 0; i < names.size(); ++i)
            item->setData(map.value(names.at(i)), Qt::UserRole + i);
        appendRow(item);
    }
    blockSignals(false);
    endResetModel();
    Q_EMIT rowsChanged();
}

} // namespace TestBench
