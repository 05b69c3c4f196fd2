#include "ui/core/DevicesListModel.h"

#include "devices/abstraction/IBattery.h"
#include "devices/abstraction/IDeviceInfo.h"
#include "devices/abstraction/IFactoryReset.h"
#include "devices/abstraction/IFwUpdate.h"
#include "devices/abstraction/ProductPictures.h"
#include "foundation/Logging.h"
#include "foundation/NameUtils.h"
#include "foundation/NvAssert.h"
#include "ui/core/DeviceFeatures.h"
#include "profiles/core/MakerLinks.h"
#include "services/notifications/ToastNotificationsManager.h"
#include "ui/core/DeviceSubscreensModel.h"
#include "ui/qmlenums/EnumHelpers.h"

#include <QHash>

#include <optional>

NV_STATIC_LOGGING_CATEGORY(lcDevListModel, "ui.dev_list_model")

namespace Ui {

using DeviceManifest::FeatureId;
using Status = DeviceProtocol::IProtocol::Status;

namespace {

struct Row
{
    Global::DeviceId id;
    std::weak_ptr<DeviceController> device;
    DeviceTypeEnum type = DeviceType::None;
    DeviceStatus::EnumType status = DeviceStatus::Uninitialized;
    QString name;
    QUrl homeScreenImage;
    QUrl selectorImage;
    std::shared_ptr<DeviceSubscreensModel> subscreens;
    // From its initialisation Ok on: the pictures follow the modules it has.
    std::shared_ptr<DeviceProtocol::ProductPictures> pictures;
    bool supportsBattery = false;
    bool isDummy = false;
    int batteryLevel = 0;
    DeviceBatteryChargingStateEnum chargingState = DeviceBatteryChargingState::NotCharging;
    bool readyToStartDfu = false;
};

DeviceProtocol::IProtocolPtr protocolOf(const DeviceControllerPtr &dev)
{
    DeviceProtocol::IProtocolPtr protocol = dev->protocol();
    NV_ASSERT(protocol, QString());
    return protocol;
}

} // namespace

struct DevicesListModel::Impl
{
    QString supportLink = Profiles::MakerLinks::contactPage();
    QList<Row> rows;
    std::weak_ptr<::ToastNotifications::ToastNotificationsManager> toasts;
    QHash<Global::DeviceId, ToastNotifications::ToastId> lowBatteryToasts;
    // The battery each Ok device's level comes from.
    QHash<Global::DeviceId, std::weak_ptr<DeviceProtocol::IBattery>> batteries;

    std::shared_ptr<::ToastNotifications::ToastNotificationsManager> manager() const
    {
        auto manager = toasts.lock();
        NV_ASSERT(manager, "Toast notifications manager is not available.");
        return manager;
    }
};

DevicesListModel::DevicesListModel(DevicesList *devList,
                                   const std::shared_ptr<::ToastNotifications::ToastNotificationsManager> &toasts,
                                   QObject *parent)
    : ITranslatable(parent)
    , m_impl(std::make_unique<Impl>())
{
    impl().toasts = toasts;
    connect(devList, &DevicesList::deviceAdded, this, &DevicesListModel::onDeviceAdded);
    connect(devList, &DevicesList::deviceInitialized, this, &DevicesListModel::onDeviceInitialized);
    connect(devList, &DevicesList::devicePreRemoved, this, &DevicesListModel::onDevicePreRemoved);
    if (toasts) {
        connect(toasts.get(), &ToastNotifications::ToastNotificationsManager::toastRemoved, this,
                [this](const ToastNotifications::ToastId &toastId) {
                    for (auto it = impl().lowBatteryToasts.begin(); it != impl().lowBatteryToasts.end();)
                        it = it.value() == toastId ? impl().lowBatteryToasts.erase(it) : std::next(it);
                });
    }
}

DevicesListModel::~DevicesListModel() = default;

int DevicesListModel::rowCount(const QModelIndex &) const
{
    return int(impl().rows.size());
}

QVariant DevicesListModel::data(const QModelIndex &index, int role) const
{
    // Views and the model tester ask with no index and for Qt's own roles.
    if (!index.isValid())
        return {};
    NV_ASSERT(index.row() >= 0 && index.row() < rowCount(), QString());
    const Row &row = impl().rows.at(index.row());
    switch (role) {
    case DeviceIdRole:
        return row.id;
    case DeviceTypeRole:
        return int(row.type);
    case DeviceTypeNameRole:
        return NamesProvider::deviceTypeName(row.type);
    case DeviceNameRole:
        return row.name;
    case DeviceStatusRole:
        return int(row.status);
    case DeviceSupportsBatteryRole:
        return row.supportsBattery;
    case DeviceBatteryLevelRole:
        return row.batteryLevel;
    case DeviceBatteryChargingStateRole:
        return int(row.chargingState);
    case HomeScreenImageSourceRole:
        return row.homeScreenImage;
    case DeviceSelectorImageSourceRole:
        return row.selectorImage;
    case SupportLinkRole:
        return impl().supportLink;
    case SubscreensModelRole:
        return QVariant::fromValue(row.subscreens.get());
    case IsDummyDeviceRole:
        return row.isDummy;
    case IsReadyToStartDFURole:
        return row.readyToStartDfu;
    }
    return {};
}

QHash<int, QByteArray> DevicesListModel::roleNames() const
{
    return {
        {DeviceIdRole, "deviceId"},
        {DeviceTypeRole, "deviceType"},
        {DeviceTypeNameRole, "deviceTypeName"},
        {DeviceNameRole, "deviceName"},
        {DeviceStatusRole, "deviceStatus"},
        {DeviceSupportsBatteryRole, "deviceSupportsBattery"},
        {DeviceBatteryLevelRole, "deviceBatteryLevel"},
        {DeviceBatteryChargingStateRole, "deviceBatteryChargingState"},
        {HomeScreenImageSourceRole, "homeScreenImageSource"},
        {DeviceSelectorImageSourceRole, "deviceSelectorImageSource"},
        {SupportLinkRole, "supportLink"},
        {SubscreensModelRole, "subscreensModel"},
        {IsDummyDeviceRole, "isDummyDevice"},
        {IsReadyToStartDFURole, "isReadyToStartDFU"},
    };
}

int DevicesListModel::count() const
{
    return rowCount();
}

DeviceControllerPtr DevicesListModel::device(const Global::DeviceId &id) const
{
    for (const Row &row : impl().rows)
        if (row.id == id)
            return row.device.lock();
    return nullptr;
}

QString DevicesListModel::deviceName(const Global::DeviceId &id) const
{
    for (const Row &row : impl().rows)
        if (row.id == id)
            return row.name;
    return {};
}

void DevicesListModel::factoryReset(const Global::DeviceId &id)
{
    const DeviceControllerPtr dev = device(id);
    if (!dev) {
        qCWarning(lcDevListModel) << "Trying to factory reset a non-existent device:" << id;
        return;
    }
    const auto feature =
        std::dynamic_pointer_cast<DeviceProtocol::IFactoryReset>(protocolOf(dev)->feature(FeatureId::FactoryReset));
    // Offered for devices that need it, which have the feature; QML may ask
    // for another one all the same.
    if (!feature) {
        qCWarning(lcDevListModel) << "Factory reset feature is not available." << dev;
        return;
    }
    feature->factoryReset();
}

void DevicesListModel::retranslate()
{
    if (impl().rows.isEmpty())
        return;
    emit dataChanged(index(0), index(rowCount() - 1), {DeviceTypeNameRole});
}

void DevicesListModel::onDeviceAdded(const DeviceControllerPtr &dev)
{
    if (dev->isDongle())
        return;
    insertRow(dev);
}

void DevicesListModel::insertRow(const DeviceControllerPtr &dev)
{
    const int position = rowCount();
    beginInsertRows(QModelIndex(), position, position);
    QStringList names;
    names.reserve(impl().rows.size());
    for (const Row &row : std::as_const(impl().rows))
        names.append(row.name);
    const DeviceProtocol::IProtocolPtr protocol = protocolOf(dev);
    const auto info = dev->manifest().config<FeatureId::DeviceInfo>();
    NV_ASSERT(info, QString());
    const auto fwUpdate = std::dynamic_pointer_cast<DeviceProtocol::IFwUpdate>(protocol->feature(FeatureId::FwUpdate));

    Row row;
    row.id = dev->id();
    row.device = dev;
    row.type = toDeviceType(info->deviceType);
    row.status = toDeviceStatus(protocol->status());
    row.name = NameUtils::makeUniqueName(dev->modelName(), names, std::nullopt, NameUtils::Flag::UseRoundBrackets);
    row.homeScreenImage = QUrl(info->homeScreenIcon);
    row.selectorImage = QUrl(info->deviceSelectorIcon);
    row.isDummy = protocol->isDummy();
    row.readyToStartDfu = false;
    impl().rows.append(row);
    endInsertRows();
    emit countChanged(rowCount());

    if (!fwUpdate)
        return;
    const Global::DeviceId id = row.id;
    connect(fwUpdate.get(), &DeviceProtocol::IFwUpdate::isReadyToStartDFUChanged, this,
            [this, id](bool ready) { onReadyToStartDfu(id, ready); });
    onReadyToStartDfu(id, fwUpdate->isReadyToStartDFU());
}

void DevicesListModel::onReadyToStartDfu(const Global::DeviceId &id, bool ready)
{
    const int row = rowOf(id);
    bool &stored = impl().rows[row].readyToStartDfu;
    if (stored == ready)
        return;
    stored = ready;
    notifyRow(row, {IsReadyToStartDFURole});
}

void DevicesListModel::onDeviceInitialized(const DeviceControllerPtr &dev)
{
    if (dev->isDongle())
        return;
    const DeviceProtocol::IProtocolPtr protocol = protocolOf(dev);
    if (protocol->isDummy())
        return;
    // A dongle announced before its status was known had no row; one that
    // turns out to need its firmware updated gets it now.
    if (!hasRow(dev->id()))
        insertRow(dev);
    const int row = rowOf(dev->id());
    qCDebug(lcDevListModel) << dev << "initialized with status" << protocol->status();

    const Status status = protocol->status();
    if (status == Status::Ok) {
        impl().rows[row].subscreens = std::make_shared<DeviceSubscreensModel>(dev);
        notifyRow(row, {SubscreensModelRole});
        followPictures(dev->id(), std::make_shared<DeviceProtocol::ProductPictures>(protocol));
    }
    const DeviceStatus::EnumType uiStatus = toDeviceStatus(status);
    if (impl().rows.at(row).status != uiStatus) {
        impl().rows[row].status = uiStatus;
        notifyRow(row, {DeviceStatusRole});
    }

    const auto battery = okBattery(protocol, lcDevListModel());
    if (!battery)
        return;
    const Global::DeviceId id = dev->id();
    // Initialised again: one connection, to the battery it has now.
    if (const auto previous = impl().batteries.value(id).lock())
        disconnect(previous.get(), nullptr, this, nullptr);
    impl().batteries.insert(id, battery);
    const auto onBattery = [this, id] {
        const auto batteryFeature = impl().batteries.value(id).lock();
        NV_ASSERT(batteryFeature, QString());
        const int level = batteryFeature->batteryLevel();
        const DeviceBatteryChargingStateEnum state = toDeviceBatteryChargingState(batteryFeature->chargingState());
        const int row = rowOf(id);
        Row &changed = impl().rows[row];
        QList<int> roles;
        if (changed.batteryLevel != level) {
            changed.batteryLevel = level;
            roles.append(DeviceBatteryLevelRole);
        }
        if (changed.chargingState != state) {
            changed.chargingState = state;
            roles.append(DeviceBatteryChargingStateRole);
        }
        if (!roles.isEmpty())
            notifyRow(row, roles);
        checkLowBattery(id);
    };
    connect(battery.get(), &DeviceProtocol::IBattery::batteryLevelChanged, this, onBattery);
    connect(battery.get(), &DeviceProtocol::IBattery::chargingStateChanged, this, onBattery);
    Row &initialised = impl().rows[row];
    initialised.supportsBattery = true;
    initialised.batteryLevel = battery->batteryLevel();
    initialised.chargingState = toDeviceBatteryChargingState(battery->chargingState());
    notifyRow(row, {DeviceBatteryChargingStateRole, DeviceBatteryLevelRole});
    notifyRow(row, {DeviceSupportsBatteryRole});
    checkLowBattery(id);
}

void DevicesListModel::followPictures(const Global::DeviceId &id,
                                      const std::shared_ptr<DeviceProtocol::ProductPictures> &pictures)
{
    const auto show = [this, id] {
        const int row = rowOf(id);
        Row &shown = impl().rows[row];
        const DeviceProtocol::DeviceInfo::Pictures now = shown.pictures->pictures();
        QList<int> roles;
        if (shown.homeScreenImage != now.homeScreen) {
            shown.homeScreenImage = now.homeScreen;
            roles.append(HomeScreenImageSourceRole);
        }
        if (shown.selectorImage != now.deviceSelector) {
            shown.selectorImage = now.deviceSelector;
            roles.append(DeviceSelectorImageSourceRole);
        }
        if (!roles.isEmpty())
            notifyRow(row, roles);
    };
    impl().rows[rowOf(id)].pictures = pictures;
    connect(pictures.get(), &DeviceProtocol::ProductPictures::picturesChanged, this, show);
    show();
}

void DevicesListModel::checkLowBattery(const Global::DeviceId &id)
{
    const Row &row = impl().rows.at(rowOf(id));
    withdrawLowBatteryToast(row.device.lock());
    if (row.batteryLevel > LowBatteryLevel || row.chargingState != DeviceBatteryChargingState::NotCharging)
        return;
    const auto manager = impl().manager();
    const ToastNotifications::Toast toast = ToastNotifications::ToastBuilder().longExpiration().warning().build(
            tr("%1 battery running low. Please plug the cable to recharge.").arg(row.name));
    impl().lowBatteryToasts.insert(id, manager->addToast(toast));
}

void DevicesListModel::withdrawLowBatteryToast(const DeviceControllerPtr &dev)
{
    if (!dev)
        return;
    const auto found = impl().lowBatteryToasts.constFind(dev->id());
    if (found == impl().lowBatteryToasts.cend())
        return;
    // The entry goes when the manager reports the toast removed.
    impl().manager()->removeToast(found.value());
}

void DevicesListModel::onDevicePreRemoved(const DeviceControllerPtr &dev)
{
    NV_ASSERT(dev, QString());
    if (dev->isDongle() || !hasRow(dev->id()))
        return;
    const DeviceProtocol::IProtocolPtr protocol = protocolOf(dev);
    if (const auto battery = impl().batteries.take(dev->id()).lock()) {
        disconnect(battery.get(), nullptr, this, nullptr);
        withdrawLowBatteryToast(dev);
    }
    if (const auto fwUpdate = protocol->feature(FeatureId::FwUpdate))
        disconnect(fwUpdate.get(), nullptr, this, nullptr);
    const int row = rowOf(dev->id());
    beginRemoveRows(QModelIndex(), row, row);
    impl().rows.removeAt(row);
    endRemoveRows();
    emit countChanged(rowCount());
}

int DevicesListModel::rowOf(const Global::DeviceId &id) const
{
    std::optional<int> indexOpt;
    for (int row = 0; row < rowCount(); ++row) {
        if (impl().rows.at(row).id == id) {
            indexOpt = row;
            break;
        }
    }
    NV_ASSERT(indexOpt.has_value(), QString());
    return *indexOpt;
}

bool DevicesListModel::hasRow(const Global::DeviceId &id) const
{
    return std::any_of(impl().rows.cbegin(), impl().rows.cend(), [&id](const Row &row) { return row.id == id; });
}

void DevicesListModel::notifyRow(int row, const QList<int> &roles)
{
    emit dataChanged(index(row), index(row), roles);
}

} // namespace Ui
