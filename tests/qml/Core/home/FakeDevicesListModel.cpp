#include "qml/Core/home/FakeDevicesListModel.h"

#include "ui/core/DeviceSubscreensModel.h"
#include "ui/qmlenums/QmlEnums.h"

#include <QUuid>

namespace TestBench {

namespace {

// The roles of the program's devices list model, in its order.
const QList<QByteArray> roles = {
    "deviceId",           "deviceType",    "deviceTypeName",           "deviceName",
    "deviceStatus",       "deviceSupportsBattery", "deviceBatteryLevel", "deviceBatteryChargingState",
    "homeScreenImageSource", "deviceSelectorImageSource", "supportLink", "subscreensModel",
    "isDummyDevice",      "isReadyToStartDFU",
};

int roleOf(const QByteArray &name)
{
    return Qt::UserRole + 1 + int(roles.indexOf(name));
}

} // namespace

FakeDevicesListModel::FakeDevicesListModel(QObject *parent) : QAbstractListModel(parent) {}

int FakeDevicesListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant FakeDevicesListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const int at = role - Qt::UserRole - 1;
    if (at < 0 || at >= roles.size())
        return {};
    const QVariant value = m_rows.at(index.row()).value(QString::fromLatin1(roles.at(at)));
    // As the program's model hands it: a typed pointer, null for none.
    if (roles.at(at) == "subscreensModel")
        return QVariant::fromValue(qobject_cast<Ui::DeviceSubscreensModel *>(value.value<QObject *>()));
    if (roles.at(at) == "deviceId")
        return QVariant::fromValue(QUuid(value.toString()));
    return value;
}

QHash<int, QByteArray> FakeDevicesListModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (const QByteArray &name : roles)
        names.insert(roleOf(name), name);
    return names;
}

QVariantMap FakeDevicesListModel::completed(const QVariantMap &row) const
{
    QVariantMap result{
        {"deviceId", QUuid::createUuid().toString()},
        {"deviceType", int(Ui::DeviceType::Keyboard)},
        {"deviceTypeName", "Keyboard"},
        {"deviceName", "Kestrel"},
        {"deviceStatus", int(Ui::DeviceStatus::Ok)},
        {"deviceSupportsBattery", false},
        {"deviceBatteryLevel", 0},
        {"deviceBatteryChargingState", int(Ui::DeviceBatteryChargingState::NotCharging)},
        {"homeScreenImageSource", QString()},
        {"deviceSelectorImageSource", QString()},
        {"supportLink", "https://www.norvane.com/contact"},
        {"subscreensModel", QVariant::fromValue<QObject *>(nullptr)},
        {"isDummyDevice", false},
        {"isReadyToStartDFU", false},
    };
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        result.insert(it.key(), it.value());
    return result;
}

void FakeDevicesListModel::setRows(const QVariantList &rows)
{
    beginResetModel();
    m_rows.clear();
    for (const QVariant &row : rows)
        m_rows.append(completed(row.toMap()));
    endResetModel();
    emit countChanged();
}

void FakeDevicesListModel::appendRow(const QVariantMap &row)
{
    beginInsertRows({}, rowCount(), rowCount());
    m_rows.append(completed(row));
    endInsertRows();
    emit countChanged();
}

void FakeDevicesListModel::updateRow(int row, const QVariantMap &values)
{
    QList<int> changed;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        m_rows[row].insert(it.key(), it.value());
        changed.append(roleOf(it.key().toLatin1()));
    }
    emit dataChanged(index(row), index(row), changed);
}

void FakeDevicesListModel::removeRow(int row)
{
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    emit countChanged();
}

} // namespace TestBench
