#include "qml/Core/devicesmenu/DevicesMenuTestSetup.h"

#include "devices/abstraction/DeviceController.h"
#include "devices/abstraction/IDeviceInfo.h"
#include "devices/abstraction/common/Fakes.h"
#include "ui/core/DeviceModel.h"
#include "ui/core/DeviceSubscreensModel.h"
#include "ui/core/DevicesListModel.h"
#include "ui/qmlenums/QmlEnums.h"

#include <QDir>
#include <QHash>
#include <QMetaEnum>
#include <QQmlEngine>

namespace TestBench {

namespace {

using ManifestType = DeviceProtocol::DeviceInfo::DeviceType;

// Device type to the manifest's type and the style's picture of it.
struct TypeData
{
    ManifestType manifestType;
    QString picture;
};

const QHash<int, TypeData> &types()
{
    static const QHash<int, TypeData> data{
        {Ui::DeviceType::Keyboard, {ManifestType::Keyboard, QStringLiteral("keyboard.svg")}},
        {Ui::DeviceType::Mouse, {ManifestType::Mouse, QStringLiteral("mouse.svg")}},
        {Ui::DeviceType::Case, {ManifestType::Case, QStringLiteral("case.svg")}},
        {Ui::DeviceType::Psu, {ManifestType::PSU, QStringLiteral("psu.svg")}},
        {Ui::DeviceType::Pump, {ManifestType::Pump, QStringLiteral("pump.svg")}},
        {Ui::DeviceType::AirCooler, {ManifestType::AirCooler, QStringLiteral("cooler.svg")}},
        {Ui::DeviceType::Fan, {ManifestType::Fan, QStringLiteral("fan.svg")}},
        {Ui::DeviceType::Dongle, {ManifestType::Dongle, QStringLiteral("dongle.svg")}},
    };
    return data;
}

QUrl pictureUrl(int type)
{
    const auto found = types().constFind(type);
    if (found == types().constEnd())
        return {};
    return QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/icons/devices/") + found->picture);
}

struct SubscreenData
{
    QString name;
    QString icon;
};

SubscreenData subscreenData(int subscreen)
{
    switch (subscreen) {
    case Ui::DeviceSubscreen::Illumination:
        return {QStringLiteral("Illumination"), QStringLiteral("illumination.svg")};
    case Ui::DeviceSubscreen::KeyBindings:
        return {QStringLiteral("Key binding"), QStringLiteral("key-bindings.svg")};
    case Ui::DeviceSubscreen::MediaDock:
        return {QStringLiteral("Media dock"), QStringLiteral("media-dock.svg")};
    case Ui::DeviceSubscreen::Dpi:
        return {QStringLiteral("DPI"), QStringLiteral("dpi.svg")};
    case Ui::DeviceSubscreen::ProductSettings:
        return {QStringLiteral("Product settings"), QStringLiteral("settings.svg")};
    default:
        return {};
    }
}

// The role names of a model's role enumeration, "DeviceIdRole" named
// "deviceId", so that the fakes carry exactly the real models' roles.
template<typename Roles>
QHash<int, QByteArray> roleNamesOf()
{
    const QMetaEnum roles = QMetaEnum::fromType<Roles>();
    QHash<int, QByteArray> names;
    for (int i = 0; i < roles.keyCount(); ++i) {
        QByteArray name(roles.key(i));
        name.chop(int(qstrlen("Role")));
        name[0] = char(QChar::toLower(uint(name[0])));
        names.insert(roles.value(i), name);
    }
    return names;
}

using ListRoles = Ui::DevicesListModel::Roles;
using SubscreenRoles = Ui::DeviceSubscreensModel::Roles;

} // namespace

FakeSubscreensModel::FakeSubscreensModel(const QList<int> &subscreens, QObject *parent)
    : QAbstractListModel(parent)
{
    for (int subscreen : subscreens)
        m_rows.append({subscreen, true});
}

int FakeSubscreensModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant FakeSubscreensModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case SubscreenRoles::SubscreenRole:
        return row.subscreen;
    case SubscreenRoles::NameRole:
        return subscreenData(row.subscreen).name;
    case SubscreenRoles::IconSourceRole:
        return QStringLiteral("qrc:/qt/qml/Nv/Style/assets/icons/device_settings/") + subscreenData(row.subscreen).icon;
    case SubscreenRoles::IsVisibleRole:
        return row.visible;
    default:
        return {};
    }
}

QHash<int, QByteArray> FakeSubscreensModel::roleNames() const
{
    return roleNamesOf<SubscreenRoles>();
}

void FakeSubscreensModel::setVisible(int subscreen, bool visible)
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).subscreen != subscreen || m_rows.at(i).visible == visible)
            continue;
        m_rows[i].visible = visible;
        emit dataChanged(index(i), index(i), {SubscreenRoles::IsVisibleRole});
        emit isVisibleChanged(subscreen, visible);
    }
}

int FakeDevicesList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant FakeDevicesList::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case ListRoles::DeviceIdRole:
        return row.id;
    case ListRoles::DeviceTypeRole:
        return row.type;
    case ListRoles::DeviceTypeNameRole:
        return QString();
    case ListRoles::DeviceNameRole:
        return row.name;
    case ListRoles::DeviceStatusRole:
        return row.status;
    case ListRoles::DeviceSupportsBatteryRole:
        return false;
    case ListRoles::DeviceBatteryLevelRole:
        return 0;
    case ListRoles::DeviceBatteryChargingStateRole:
        return 0;
    case ListRoles::HomeScreenImageSourceRole:
    case ListRoles::DeviceSelectorImageSourceRole:
        return pictureUrl(row.type);
    case ListRoles::SupportLinkRole:
        return QString();
    case ListRoles::SubscreensModelRole:
        return QVariant::fromValue(row.subscreens.data());
    case ListRoles::IsDummyDeviceRole:
    case ListRoles::IsReadyToStartDFURole:
        return false;
    default:
        return {};
    }
}

QHash<int, QByteArray> FakeDevicesList::roleNames() const
{
    return roleNamesOf<ListRoles>();
}

QVariant FakeDevicesList::add(const QString &name, int type, int status, QObject *subscreens)
{
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows.append({QUuid::createUuid(), name, type, status, subscreens});
    endInsertRows();
    return m_rows.constLast().id;
}

void FakeDevicesList::remove(const QVariant &id)
{
    const int row = rowOf(id);
    if (row < 0)
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

void FakeDevicesList::setStatus(const QVariant &id, int status)
{
    const int row = rowOf(id);
    if (row < 0)
        return;
    m_rows[row].status = status;
    emit dataChanged(index(row), index(row), {ListRoles::DeviceStatusRole});
}

void FakeDevicesList::setSubscreens(const QVariant &id, QObject *subscreens)
{
    const int row = rowOf(id);
    if (row < 0)
        return;
    m_rows[row].subscreens = subscreens;
    emit dataChanged(index(row), index(row), {ListRoles::SubscreensModelRole});
}

void FakeDevicesList::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int FakeDevicesList::rowOf(const QVariant &id) const
{
    const QUuid uuid = id.toUuid();
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).id == uuid)
            return row;
    }
    return -1;
}

struct DevicesMenuTestSetup::Impl
{
    FakeDevicesList devices;
    Ui::DeviceModel activeDevice;
    DeviceControllerPtr activeController;
    QList<FakeSubscreensModel *> subscreens;
};

DevicesMenuTestSetup::DevicesMenuTestSetup(QObject *parent)
    : RecordingTestSetup(parent)
    , m_impl(std::make_unique<Impl>())
{
}

DevicesMenuTestSetup::~DevicesMenuTestSetup() = default;

QString DevicesMenuTestSetup::grabsDir() const
{
    return QStringLiteral(TAVRIN_DEVICESMENU_GRABS_DIR);
}

QString DevicesMenuTestSetup::galleryPath() const
{
    return QStringLiteral(TAVRIN_DEVICESMENU_GALLERY_PATH);
}

QObject *DevicesMenuTestSetup::devices() const
{
    return &m_impl->devices;
}

QObject *DevicesMenuTestSetup::activeDevice() const
{
    return &m_impl->activeDevice;
}

QObject *DevicesMenuTestSetup::makeSubscreens(const QVariantList &subscreens)
{
    QList<int> values;
    for (const QVariant &subscreen : subscreens)
        values.append(subscreen.toInt());
    auto *model = new FakeSubscreensModel(values, this);
    QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    m_impl->subscreens.append(model);
    return model;
}

void DevicesMenuTestSetup::activate(const QVariant &id, int type)
{
    const auto found = types().constFind(type);
    if (found == types().constEnd()) {
        deactivate();
        return;
    }
    DeviceManifest::Manifest manifest = Fakes::manifest(QStringLiteral("Active"), found->manifestType);
    auto info = *manifest.config<DeviceManifest::FeatureId::DeviceInfo>();
    info.deviceSelectorIcon = pictureUrl(type).toString();
    manifest.setConfig<DeviceManifest::FeatureId::DeviceInfo>(info);
    auto protocol = std::make_shared<Fakes::FakeProtocol>(manifest, id.toUuid());
    protocol->addFeature(std::make_shared<DeviceProtocol::IDeviceInfo>(protocol));
    m_impl->activeController = DeviceController::create(protocol);
    m_impl->activeDevice.setDevice(m_impl->activeController);
}

void DevicesMenuTestSetup::deactivate()
{
    m_impl->activeDevice.setDevice(nullptr);
    m_impl->activeController.reset();
}

void DevicesMenuTestSetup::reset()
{
    deactivate();
    m_impl->devices.clear();
    qDeleteAll(m_impl->subscreens);
    m_impl->subscreens.clear();
}

QUrl DevicesMenuTestSetup::pictureOf(int type) const
{
    return pictureUrl(type);
}

void DevicesMenuTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    QmlTestSetup::qmlEngineAvailable(engine);
    QDir().mkpath(grabsDir());
}

} // namespace TestBench
