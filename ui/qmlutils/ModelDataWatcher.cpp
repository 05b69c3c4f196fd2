#include "ui/qmlutils/ModelDataWatcher.h"

#include "ui/qmlutils/RoleNames.h"

#include <QPointer>

namespace Ui {

struct ModelDataWatcher::Impl
{
    QPointer<QAbstractItemModel> model;
    QString role;
    int row = -1;
    bool enabled = false;
    QVariant value;
    int roleId = -1;
};

ModelDataWatcher::ModelDataWatcher(QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
}

ModelDataWatcher::~ModelDataWatcher() = default;

QAbstractItemModel *ModelDataWatcher::watchedModel() const
{
    return impl().model;
}

void ModelDataWatcher::setWatchedModel(QAbstractItemModel *model)
{
    if (impl().model == model)
        return;
    disconnectModel();
    impl().model = model;
    if (impl().enabled)
        connectModel();
    emit watchedModelChanged();
    resolveRole();
    refresh();
}

QString ModelDataWatcher::watchedRole() const
{
    return impl().role;
}

void ModelDataWatcher::setWatchedRole(const QString &role)
{
    if (impl().role == role)
        return;
    impl().role = role;
    emit watchedRoleChanged();
    resolveRole();
    refresh();
}

int ModelDataWatcher::watchedRow() const
{
    return impl().row;
}

void ModelDataWatcher::setWatchedRow(int row)
{
    if (impl().row == row)
        return;
    impl().row = row;
    emit watchedRowChanged();
    refresh();
}

bool ModelDataWatcher::enabled() const
{
    return impl().enabled;
}

void ModelDataWatcher::setEnabled(bool enabled)
{
    if (impl().enabled == enabled)
        return;
    impl().enabled = enabled;
    emit enabledChanged();
    if (enabled) {
        connectModel();
        refresh();
    } else {
        disconnectModel();
    }
}

QVariant ModelDataWatcher::value() const
{
    return impl().value;
}

void ModelDataWatcher::connectModel()
{
    if (impl().model)
        connect(impl().model, &QAbstractItemModel::dataChanged, this, &ModelDataWatcher::onDataChanged);
}

void ModelDataWatcher::disconnectModel()
{
    if (impl().model)
        disconnect(impl().model, nullptr, this, nullptr);
}

void ModelDataWatcher::resolveRole()
{
    impl().roleId = impl().model ? roleByName(*impl().model, impl().role.toLatin1()) : -1;
}

void ModelDataWatcher::refresh()
{
    QVariant value;
    const QAbstractItemModel *model = impl().model;
    if (impl().roleId >= 0 && model && impl().row >= 0 && impl().row < model->rowCount())
        value = model->data(model->index(impl().row, 0), impl().roleId);
    if (value == impl().value)
        return;
    impl().value = value;
    emit valueChanged();
}

void ModelDataWatcher::onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                     const QList<int> &roles)
{
    if (impl().row >= topLeft.row() && impl().row <= bottomRight.row() && roles.contains(impl().roleId))
        refresh();
}

} // namespace Ui
