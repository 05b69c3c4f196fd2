#include "ui/core/DevicesCategorizer.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "ui/core/DeviceTypesModel.h"

#include <QSortFilterProxyModel>

NV_STATIC_LOGGING_CATEGORY(lcDevCategorizer, "ui.dev_categorizer")

namespace Ui {

namespace {

// Rows whose value under the filter role equals the filter value.
class FilteredDevicesProxyModel : public QSortFilterProxyModel
{
public:
    void setFilterValue(const QVariant &value)
    {
        m_filterValue = value;
        invalidateRowsFilter();
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override
    {
        if (!m_filterValue.isValid())
            return false;
        const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
        QVariant value = sourceModel()->data(index, filterRole());
        // An int and the enumeration of the same number are the same type;
        // Qt 6's QVariant no longer compares them as equal by itself.
        if (value.metaType() != m_filterValue.metaType() && !value.convert(m_filterValue.metaType()))
            return false;
        return value == m_filterValue;
    }

private:
    QVariant m_filterValue;
};

} // namespace

struct DevicesCategorizer::Impl
{
    DeviceTypeEnum deviceType = DeviceType::None;
    QString typeRoleName;
    QSortFilterProxyModel menuProxy;
    FilteredDevicesProxyModel categorizedProxy;
    DeviceTypesModel typesModel;
};

DevicesCategorizer::DevicesCategorizer(QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    impl().menuProxy.setSourceModel(&impl().typesModel);
    impl().menuProxy.setFilterRole(DeviceTypesModel::IsVisibleRole);
    impl().menuProxy.setFilterFixedString(QStringLiteral("true"));
}

DevicesCategorizer::~DevicesCategorizer() = default;

QAbstractItemModel *DevicesCategorizer::model() const
{
    return impl().categorizedProxy.sourceModel();
}

void DevicesCategorizer::setModel(QAbstractItemModel *model)
{
    QAbstractItemModel *previous = impl().categorizedProxy.sourceModel();
    if (previous == model)
        return;
    if (previous)
        disconnect(previous, nullptr, this, nullptr);
    impl().categorizedProxy.setSourceModel(model);
    updateDeviceTypes();
    emit modelChanged();
    if (model) {
        connect(model, &QAbstractItemModel::rowsInserted, this, &DevicesCategorizer::updateDeviceTypes);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &DevicesCategorizer::updateDeviceTypes);
        connect(model, &QAbstractItemModel::modelReset, this, &DevicesCategorizer::updateDeviceTypes);
        if (!impl().typeRoleName.isEmpty())
            impl().categorizedProxy.setFilterRole(typeRole(*model));
    }
    emit categorizedModelChanged();
}

DeviceTypeEnum DevicesCategorizer::deviceType() const
{
    return impl().deviceType;
}

void DevicesCategorizer::setDeviceType(DeviceTypeEnum type)
{
    if (impl().deviceType == type)
        return;
    impl().deviceType = type;
    impl().categorizedProxy.setFilterValue(QVariant::fromValue(type));
    emit deviceTypeChanged();
}

QString DevicesCategorizer::typeRoleName() const
{
    return impl().typeRoleName;
}

void DevicesCategorizer::setTypeRoleName(const QString &name)
{
    if (impl().typeRoleName == name)
        return;
    impl().typeRoleName = name;
    emit typeRoleNameChanged();
    QAbstractItemModel *model = impl().categorizedProxy.sourceModel();
    if (!model)
        return;
    impl().categorizedProxy.setFilterRole(name.isEmpty() ? -1 : typeRole(*model));
}

QAbstractItemModel *DevicesCategorizer::categorizedModel() const
{
    return const_cast<FilteredDevicesProxyModel *>(&impl().categorizedProxy);
}

QAbstractItemModel *DevicesCategorizer::filteredMenuDeviceItemModel() const
{
    return const_cast<QSortFilterProxyModel *>(&impl().menuProxy);
}

// Hides every type, then shows those the model has, each change reported.
// Without a model every type stays hidden.
void DevicesCategorizer::updateDeviceTypes()
{
    if (impl().typeRoleName.isEmpty())
        return;
    DeviceTypesModel &types = impl().typesModel;
    QAbstractItemModel *model = impl().categorizedProxy.sourceModel();
    if (!model) {
        types.resetVisibility();
        return;
    }
    const int role = typeRole(*model);
    types.resetVisibility();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QVariant value = model->data(model->index(row, 0), role);
        NV_ASSERT(value.canConvert<DeviceTypeEnum>(), QString());
        const auto type = value.value<DeviceTypeEnum>();
        if (types.isTypeVisible(type)) {
            types.setHasMultipleDevices(type, true);
        } else {
            types.setHasMultipleDevices(type, false);
            types.setTypeVisible(type, true);
        }
    }
}

int DevicesCategorizer::typeRole(const QAbstractItemModel &model) const
{
    const QByteArray name = impl().typeRoleName.toUtf8();
    const QHash<int, QByteArray> roles = model.roleNames();
    const int typeRole = roles.key(name, -1);
    NV_ASSERT(typeRole != -1, "Devices model doesn't have needed role: " + impl().typeRoleName);
    return typeRole;
}

} // namespace Ui
