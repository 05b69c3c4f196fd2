#include "ui/profiles/ProfileDevicesListModel.h"

#include "devices/abstraction/IDeviceInfo.h"
#include "devices/abstraction/ProductPictures.h"
#include "devices/list/DevicesList.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/core/Profile.h"
#include "ui/qmlenums/EnumHelpers.h"

#include <QUrl>

#include <optional>

NV_STATIC_LOGGING_CATEGORY(lcProfileDevices, "ui.profile.dev_model")

namespace Ui::Profiles {

namespace {
struct Row
{
    Global::DeviceId id;
    Global::DeviceSerialNumber serial;
    QString modelName;
    QString name;
    DeviceTypeEnum type = DeviceType::None;
    int status = 0;
    QUrl selectorIcon;
    // For a device up with status Ok: the picture follows its modules.
    std::shared_ptr<DeviceProtocol::ProductPictures> pictures;
};

bool isListed(const DeviceControllerPtr &dev)
{
    const auto protocol = dev->protocol();
    return protocol && !protocol->isDummy() && !dev->isDongle();
}
} // namespace

struct ProfileDevicesListModel::Impl
{
    std::weak_ptr<::Profiles::Profile> profile;
    QList<Row> rows;
    std::optional<QMetaObject::Connection> connection;
    DeviceNames names;

    QString nameOf(const Row &row) const
    {
        const QString given = names ? names(row.id) : QString();
        return given.isEmpty() ? row.modelName : given;
    }

    std::optional<int> row(const QString &serial) const
    {
        for (int i = 0; i < rows.size(); ++i) {
            if (rows.at(i).serial == serial)
                return i;
        }
        return std::nullopt;
    }
};

ProfileDevicesListModel::ProfileDevicesListModel(DevicesList *devicesList, QObject *parent)
    : ITranslatable(parent)
    , m_impl(std::make_unique<Impl>())
{
    if (!devicesList)
        return;
    connect(devicesList, &DevicesList::deviceInitialized, this, &ProfileDevicesListModel::onDeviceInitialized);
    connect(devicesList, &DevicesList::devicePreRemoved, this, &ProfileDevicesListModel::onDevicePreRemoved);
    for (const DeviceControllerPtr &dev : devicesList->devices(DevicesList::Initialized))
        onDeviceInitialized(dev);
}

ProfileDevicesListModel::~ProfileDevicesListModel() = default;

int ProfileDevicesListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(impl().rows.size());
}

QVariant ProfileDevicesListModel::data(const QModelIndex &index, int role) const
{
    // Item views and the model tester ask for the invalid index and for the
    // standard roles too: those have no value here.
    if (!index.isValid() || !roleNames().contains(role))
        return {};
    NV_ASSERT(index.row() >= 0 && index.row() < rowCount(), "Failed to get data, model index is invalid.");
    const Row &row = impl().rows.at(index.row());
    switch (role) {
    case DeviceNameRole:
        return row.name;
    case DeviceTypeNameRole:
        return NamesProvider::deviceTypeName(row.type);
    case DeviceStatusRole:
        return row.status;
    case DeviceImageSourceRole:
        return row.selectorIcon;
    case DeviceDisabledRole: {
        const auto p = impl().profile.lock();
        NV_ASSERT(p, "Profile is not available.");
        return p->isDeviceDisabled(row.serial);
    }
    default:
        return {};
    }
}

bool ProfileDevicesListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != DeviceDisabledRole)
        return false;
    NV_ASSERT(index.row() >= 0 && index.row() < rowCount(), "Failed to set data, model index is invalid.");
    const auto p = impl().profile.lock();
    NV_ASSERT(p, "Failed to set disabled state, profile is not available.");
    // The profile's change signal brings the new state back.
    p->setDeviceDisabled(impl().rows.at(index.row()).serial, value.toBool());
    return true;
}

QHash<int, QByteArray> ProfileDevicesListModel::roleNames() const
{
    return {{DeviceNameRole, "deviceName"},
            {DeviceTypeNameRole, "deviceTypeName"},
            {DeviceStatusRole, "deviceStatus"},
            {DeviceImageSourceRole, "deviceImageSource"},
            {DeviceDisabledRole, "deviceDisabled"}};
}

void ProfileDevicesListModel::retranslate()
{
    if (!impl().rows.isEmpty())
        emit dataChanged(index(0), index(rowCount() - 1), {DeviceTypeNameRole});
}

void ProfileDevicesListModel::setProfile(const std::shared_ptr<::Profiles::Profile> &profile)
{
    NV_ASSERT(profile, "Null profile set.");
    if (impl().profile.lock() == profile)
        return;
    if (impl().connection) {
        disconnect(*impl().connection);
        impl().connection.reset();
    }
    impl().profile = profile;
    NV_ASSERT(!impl().connection.has_value(), "Has previous connection.");
    impl().connection = connect(profile.get(), &::Profiles::Profile::deviceDisabledChanged, this,
                                [this](const QString &serial, bool) { onDeviceDisabledChanged(serial); });
    for (int row = 0; row < rowCount(); ++row)
        emit dataChanged(index(row), index(row), {DeviceDisabledRole});
}

void ProfileDevicesListModel::setDeviceNames(DeviceNames names)
{
    impl().names = std::move(names);
    for (int at = 0; at < rowCount(); ++at) {
        Row &row = impl().rows[at];
        const QString name = impl().nameOf(row);
        if (name == row.name)
            continue;
        row.name = name;
        emit dataChanged(index(at), index(at), {DeviceNameRole});
    }
}

void ProfileDevicesListModel::onDeviceInitialized(const DeviceControllerPtr &dev)
{
    if (!isListed(dev))
        return;
    const auto protocol = dev->protocol();
    NV_ASSERT(protocol, "");
    const auto info = std::dynamic_pointer_cast<DeviceProtocol::IDeviceInfo>(
        protocol->feature(DeviceManifest::FeatureId::DeviceInfo));
    Row row;
    row.id = dev->id();
    row.serial = dev->serialNumber();
    row.status = toDeviceStatus(protocol->status());
    if (info) {
        row.modelName = info->deviceModelName();
        row.type = toDeviceType(info->deviceType());
        row.selectorIcon = info->deviceSelectorIcon();
    }
    row.name = impl().nameOf(row);
    if (protocol->status() == DeviceProtocol::IProtocol::Status::Ok) {
        row.pictures = std::make_shared<DeviceProtocol::ProductPictures>(protocol);
        row.selectorIcon = row.pictures->pictures().deviceSelector;
        const QString serial = row.serial;
        connect(row.pictures.get(), &DeviceProtocol::ProductPictures::picturesChanged, this, [this, serial] {
            const std::optional<int> at = impl().row(serial);
            if (!at)
                return;
            impl().rows[*at].selectorIcon = impl().rows.at(*at).pictures->pictures().deviceSelector;
            emit dataChanged(index(*at), index(*at), {DeviceImageSourceRole});
        });
    }
    const int at = rowCount();
    beginInsertRows({}, at, at);
    impl().rows.append(row);
    endInsertRows();
}

void ProfileDevicesListModel::onDevicePreRemoved(const DeviceControllerPtr &dev)
{
    if (!dev->isInitialized() || !isListed(dev))
        return;
    // A device that came up before the list was watched has no row: nothing to remove.
    const std::optional<int> row = impl().row(dev->serialNumber());
    if (!row)
        return;
    beginRemoveRows({}, *row, *row);
    impl().rows.removeAt(*row);
    endRemoveRows();
}

void ProfileDevicesListModel::onDeviceDisabledChanged(const QString &serial)
{
    // A reset or a new default re-enables devices that are not connected: no row to refresh.
    const std::optional<int> row = impl().row(serial);
    if (row)
        emit dataChanged(index(*row), index(*row), {DeviceDisabledRole});
}

} // namespace Ui::Profiles
