#include "ui/qmlutils/ModelUtilsBackend.h"

#include "foundation/Logging.h"
#include "ui/qmlutils/RoleNames.h"

#include <QAbstractProxyModel>

namespace Ui {

NV_STATIC_LOGGING_CATEGORY(lcModelBackend, "ui.qml.model_backend")

namespace {

bool isRowOf(const QAbstractItemModel &model, int row)
{
    return row >= 0 && row < model.rowCount();
}

} // namespace

ModelUtilsBackend::ModelUtilsBackend() = default;

ModelUtilsBackend::~ModelUtilsBackend() = default;

int ModelUtilsBackend::getRoleByName(const QString &roleName, QObject *model) const
{
    if (!model) {
        qCWarning(lcModelBackend) << "Model is null. Cannot get role" << roleName;
        return -1;
    }
    const auto *itemModel = qobject_cast<const QAbstractItemModel *>(model);
    if (!itemModel) {
        qCWarning(lcModelBackend) << model << "is not QAbstractItemModel. Cannot get role" << roleName;
        return -1;
    }
    return roleByName(*itemModel, roleName.toLatin1());
}

namespace {

bool isWholeNumber(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    case QMetaType::Double:
        return value.toDouble() == double(value.toLongLong());
    default:
        return false;
    }
}

// QML hands an enumeration over as a number, while the model's cell holds
// the enumeration's own type, which QVariant does not compare with it.
bool sameValue(const QVariant &cell, const QVariant &value)
{
    if (cell == value)
        return true;
    const bool cellEnum = cell.metaType().flags().testFlag(QMetaType::IsEnumeration);
    const bool valueEnum = value.metaType().flags().testFlag(QMetaType::IsEnumeration);
    if (cellEnum == valueEnum || !(cellEnum ? isWholeNumber(value) : isWholeNumber(cell)))
        return false;
    return cell.toLongLong() == value.toLongLong();
}

} // namespace

int ModelUtilsBackend::getListIndexByValue(const QAbstractItemModel *model, const QString &roleName,
                                           const QVariant &value) const
{
    if (!model) {
        qCWarning(lcModelBackend) << "Model is null. Cannot get index by value of role" << roleName;
        return -1;
    }
    if (model->columnCount() != 1) {
        qCWarning(lcModelBackend) << "Invalid columnCount" << model->columnCount()
                                  << ". Cannot get index by value of role" << roleName;
        return -1;
    }
    const int role = roleByName(*model, roleName.toUtf8());
    if (role < 0) {
        qCWarning(lcModelBackend) << "Invalid role" << role << "for name" << roleName << "of model" << model;
        return -1;
    }
    const int rows = model->rowCount();
    for (int row = 0; row < rows; ++row) {
        if (sameValue(model->data(model->index(row, 0), role), value))
            return row;
    }
    return -1;
}

QVariant ModelUtilsBackend::getData(QAbstractItemModel *model, int index, const QString &roleName) const
{
    if (!model) {
        qCWarning(lcModelBackend) << "Model is null. Cannot get data" << roleName << index;
        return {};
    }
    if (!isRowOf(*model, index)) {
        qCWarning(lcModelBackend) << "Invalid index:" << index << ". Cannot get data" << roleName;
        return {};
    }
    const int role = getRoleByName(roleName, model);
    if (role == -1) {
        qCWarning(lcModelBackend) << "Role" << roleName << "is undefined for model" << model;
        return {};
    }
    return model->data(model->index(index, 0), role);
}

void ModelUtilsBackend::setData(QAbstractItemModel *model, int index, const QString &roleName,
                                const QVariant &value) const
{
    if (!model) {
        qCWarning(lcModelBackend) << "Model is null. Cannot set data" << roleName << index << value.toString();
        return;
    }
    if (!isRowOf(*model, index)) {
        qCWarning(lcModelBackend) << "Invalid index:" << index << ". Cannot set data" << roleName
                                  << value.toString();
        return;
    }
    const int role = getRoleByName(roleName, model);
    if (role == -1) {
        qCWarning(lcModelBackend) << "Role" << roleName << "is undefined for model" << model;
        return;
    }
    model->setData(model->index(index, 0), value, role);
}

int ModelUtilsBackend::mappedToSourceRow(QAbstractProxyModel *proxyModel, int row) const
{
    if (!proxyModel) {
        qCWarning(lcModelBackend) << "Proxy model is null. Cannot map row" << row << "to source";
        return -1;
    }
    const QModelIndex proxyIndex = proxyModel->index(row, 0);
    if (!proxyIndex.isValid()) {
        qCWarning(lcModelBackend) << "Invalid row:" << row << ". Cannot map it to source of" << proxyModel;
        return -1;
    }
    const QModelIndex sourceIndex = proxyModel->mapToSource(proxyIndex);
    if (!sourceIndex.isValid()) {
        qCWarning(lcModelBackend) << "Row" << row << "of" << proxyModel << "has no source row";
        return -1;
    }
    return sourceIndex.row();
}

int ModelUtilsBackend::mappedFromSourceRow(QAbstractProxyModel *proxyModel, int row) const
{
    if (!proxyModel) {
        qCWarning(lcModelBackend) << "Proxy model is null. Cannot map source row" << row;
        return -1;
    }
    const QAbstractItemModel *source = proxyModel->sourceModel();
    if (!source)
        return -1;
    return proxyModel->mapFromSource(source->index(row, 0)).row();
}

QModelIndex ModelUtilsBackend::indexFromRow(QAbstractItemModel *model, int row) const
{
    if (!model) {
        qCWarning(lcModelBackend) << "Model is null. Cannot get index of row" << row;
        return {};
    }
    return model->index(row, 0);
}

int ModelUtilsBackend::indexToRow(const QModelIndex &index) const
{
    if (!index.isValid()) {
        qCWarning(lcModelBackend) << "Invalid index. Cannot get its row";
        return -1;
    }
    return index.row();
}

int ModelUtilsBackend::rowCount(QAbstractProxyModel *model) const
{
    if (!model) {
        qCWarning(lcModelBackend) << "Model is null. Cannot count rows";
        return 0;
    }
    return model->rowCount();
}

} // namespace Ui
