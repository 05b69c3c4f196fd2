#include "ui/core/DeviceModel.h"

#include "devices/abstraction/IBattery.h"
#include "devices/abstraction/IDeviceInfo.h"
#include "devices/abstraction/ProductPictures.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "ui/core/DeviceFeatures.h"
#include "ui/qmlenums/EnumHelpers.h"

NV_STATIC_LOGGING_CATEGORY(lcDevModel, "ui.dev_model")

namespace Ui {

using DeviceManifest::FeatureId;
using Status = DeviceProtocol::IProtocol::Status;

namespace {

struct DevData
{
    Global::DeviceId id;
    DeviceTypeEnum deviceType = DeviceType::None;
    QString name;
    QUrl iconSource;
    bool supportsBattery = false;
    int batteryLevel = 0;
    DeviceBatteryChargingStateEnum chargingState = DeviceBatteryChargingState::NotCharging;
};

DevData valuesOf(const DeviceControllerPtr &dev, const QString &name)
{
    if (!dev)
        return {};
    const DeviceProtocol::IProtocolPtr protocol = dev->protocol();
    NV_ASSERT(protocol, QString());
    const auto info = std::dynamic_pointer_cast<DeviceProtocol::IDeviceInfo>(protocol->feature(FeatureId::DeviceInfo));
    NV_ASSERT(info, QString());
    DevData values;
    values.id = dev->id();
    values.deviceType = toDeviceType(info->deviceType());
    values.name = name.isEmpty() ? dev->modelName() : name;
    values.iconSource = info->deviceSelectorIcon();
    if (const auto battery = okBattery(protocol, lcDevModel())) {
        values.supportsBattery = true;
        values.batteryLevel = battery->batteryLevel();
        values.chargingState = toDeviceBatteryChargingState(battery->chargingState());
    }
    return values;
}

} // namespace

struct DeviceModel::Impl
{
    std::weak_ptr<DeviceController> device;
    DevData devData;
    QList<QMetaObject::Connection> batteryConnections;
    // The picture follows the modules the device has, once its session is Ok.
    std::unique_ptr<DeviceProtocol::ProductPictures> pictures;
};

DeviceModel::DeviceModel(QObject *parent)
    : ITranslatable(parent)
    , m_impl(std::make_unique<Impl>())
{
}

DeviceModel::~DeviceModel() = default;

void DeviceModel::setDevice(const DeviceControllerPtr &dev, const QString &name)
{
    if (impl().device.lock() == dev)
        return;
    for (const QMetaObject::Connection &connection : std::as_const(impl().batteryConnections))
        disconnect(connection);
    impl().batteryConnections.clear();
    impl().device = dev;
    impl().pictures.reset();
    const DeviceProtocol::IProtocolPtr shownProtocol = dev ? dev->protocol() : nullptr;
    if (shownProtocol && shownProtocol->status() == Status::Ok) {
        impl().pictures = std::make_unique<DeviceProtocol::ProductPictures>(shownProtocol);
        connect(impl().pictures.get(), &DeviceProtocol::ProductPictures::picturesChanged, this, [this] {
            const QUrl icon = impl().pictures->pictures().deviceSelector;
            if (icon == impl().devData.iconSource)
                return;
            impl().devData.iconSource = icon;
            emit deviceIconSourceChanged();
        });
    }

    DevData values = valuesOf(dev, name);
    if (impl().pictures)
        values.iconSource = impl().pictures->pictures().deviceSelector;
    DevData &d = impl().devData;
    const auto store = [this](auto &field, const auto &value, auto... notifiers) {
        if (field == value)
            return;
        field = value;
        (emit(this->*notifiers)(), ...);
    };
    store(d.id, values.id, &DeviceModel::deviceIdChanged);
    store(d.deviceType, values.deviceType, &DeviceModel::deviceTypeChanged, &DeviceModel::deviceTypeNameChanged);
    store(d.name, values.name, &DeviceModel::deviceNameChanged);
    store(d.iconSource, values.iconSource, &DeviceModel::deviceIconSourceChanged);
    store(d.chargingState, values.chargingState, &DeviceModel::deviceBatteryChargingStateChanged);
    store(d.batteryLevel, values.batteryLevel, &DeviceModel::deviceBatteryLevelChanged);
    store(d.supportsBattery, values.supportsBattery, &DeviceModel::deviceSupportsBatteryChanged);

    if (!dev)
        return;
    const DeviceProtocol::IProtocolPtr protocol = dev->protocol();
    NV_ASSERT(protocol, QString());
    const auto battery = okBattery(protocol, lcDevModel());
    if (!battery)
        return;
    const Global::DeviceId id = values.id;
    const std::weak_ptr<DeviceProtocol::IBattery> weakBattery = battery;
    const auto onBattery = [this, id, weakBattery] {
        NV_ASSERT(impl().devData.id == id, QString());
        const auto batteryFeature = weakBattery.lock();
        NV_ASSERT(batteryFeature, QString());
        const int level = batteryFeature->batteryLevel();
        const DeviceBatteryChargingStateEnum state = toDeviceBatteryChargingState(batteryFeature->chargingState());
        if (impl().devData.chargingState != state) {
            impl().devData.chargingState = state;
            emit deviceBatteryChargingStateChanged();
        }
        if (impl().devData.batteryLevel != level) {
            impl().devData.batteryLevel = level;
            emit deviceBatteryLevelChanged();
        }
    };
    impl().batteryConnections = {
        connect(battery.get(), &DeviceProtocol::IBattery::batteryLevelChanged, this, onBattery),
        connect(battery.get(), &DeviceProtocol::IBattery::chargingStateChanged, this, onBattery),
    };
}

QUuid DeviceModel::deviceId() const { return impl().devData.id; }
DeviceTypeEnum DeviceModel::deviceType() const { return impl().devData.deviceType; }
QString DeviceModel::deviceTypeName() const { return NamesProvider::deviceTypeName(impl().devData.deviceType); }
QString DeviceModel::deviceName() const { return impl().devData.name; }
QUrl DeviceModel::deviceIconSource() const { return impl().devData.iconSource; }
bool DeviceModel::deviceSupportsBattery() const { return impl().devData.supportsBattery; }
int DeviceModel::deviceBatteryLevel() const { return impl().devData.batteryLevel; }
DeviceBatteryChargingStateEnum DeviceModel::deviceBatteryChargingState() const
{
    return impl().devData.chargingState;
}

void DeviceModel::retranslate()
{
    if (impl().devData.deviceType != DeviceType::None)
        emit deviceTypeNameChanged();
}

} // namespace Ui
