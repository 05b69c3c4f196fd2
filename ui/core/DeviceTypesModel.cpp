#include "ui/core/DeviceTypesModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "ui/qmlenums/EnumHelpers.h"

#include <optional>

NV_STATIC_LOGGING_CATEGORY(lcDevTypesModel, "ui.dev_types_model")

namespace Ui {

namespace {

struct Row
{
    DeviceTypeEnum type = DeviceType::None;
    bool visible = false;
    bool multiple = false;
};

} // namespace

struct DeviceTypesModel::Impl
{
    // The menus' order, not the values'.
    QList<Row> rows{{DeviceType::Keyboard}, {DeviceType::Mouse}, {DeviceType::Pump}, {DeviceType::AirCooler},
                    {DeviceType::Fan},      {DeviceType::Psu},   {DeviceType::Case}, {DeviceType::Dongle}};
};

DeviceTypesModel::DeviceTypesModel()
    : ITranslatable(nullptr)
    , m_impl(std::make_unique<Impl>())
{
}

DeviceTypesModel::~DeviceTypesModel() = default;

int DeviceTypesModel::rowCount(const QModelIndex &) const
{
    return int(impl().rows.size());
}

QVariant DeviceTypesModel::data(const QModelIndex &index, int role) const
{
    // Views and the model tester ask with no index and for Qt's own roles.
    if (!index.isValid())
        return {};
    NV_ASSERT(index.row() >= 0 && index.row() < rowCount(), QString());
    const Row &row = impl().rows.at(index.row());
    switch (role) {
    case DeviceTypeRole:
        return int(row.type);
    case DeviceTypeNameRole:
        return NamesProvider::deviceTypeName(row.type);
    case IconSourceRole:
        return deviceTypeIconSource(row.type);
    case IsVisibleRole:
        return row.visible;
    case HasMultipleDevicesRole:
        return row.multiple;
    }
    return {};
}

QHash<int, QByteArray> DeviceTypesModel::roleNames() const
{
    return {
        {DeviceTypeRole, "deviceType"},
        {DeviceTypeNameRole, "deviceTypeName"},
        {IconSourceRole, "iconSource"},
        {IsVisibleRole, "isVisible"},
        {HasMultipleDevicesRole, "hasMultipleDevices"},
    };
}

void DeviceTypesModel::resetVisibility()
{
    for (const Row &row : std::as_const(impl().rows))
        setTypeVisible(row.type, false);
}

void DeviceTypesModel::setTypeVisible(DeviceTypeEnum type, bool visible)
{
    const int row = rowOf(type);
    bool &field = impl().rows[row].visible;
    if (field == visible)
        return;
    field = visible;
    emit dataChanged(index(row), index(row), {IsVisibleRole});
}

void DeviceTypesModel::setHasMultipleDevices(DeviceTypeEnum type, bool multiple)
{
    const int row = rowOf(type);
    bool &field = impl().rows[row].multiple;
    if (field == multiple)
        return;
    field = multiple;
    emit dataChanged(index(row), index(row), {HasMultipleDevicesRole});
}

bool DeviceTypesModel::isTypeVisible(DeviceTypeEnum type) const
{
    return impl().rows.at(rowOf(type)).visible;
}

bool DeviceTypesModel::hasMultipleDevices(DeviceTypeEnum type) const
{
    return impl().rows.at(rowOf(type)).multiple;
}

void DeviceTypesModel::retranslate()
{
    emit dataChanged(index(0), index(rowCount() - 1), {DeviceTypeNameRole});
}

int DeviceTypesModel::rowOf(DeviceTypeEnum type) const
{
    std::optional<int> indexOpt;
    for (int row = 0; row < rowCount(); ++row) {
        if (impl().rows.at(row).type == type) {
            indexOpt = row;
            break;
        }
    }
    NV_ASSERT(indexOpt.has_value(), QString());
    return *indexOpt;
}

} // namespace Ui
