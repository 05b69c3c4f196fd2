#include "ui/qmlenums/EnumHelpers.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QDebug>
#include <QHash>

NV_STATIC_LOGGING_CATEGORY(lcEnumHelpers, "ui.enum_helpers")

namespace Ui {

namespace {

using Item = DeviceProtocol::DeviceInfo::DeviceSettingMenuItem;
using Type = DeviceProtocol::DeviceInfo::DeviceType;
using Status = DeviceProtocol::IProtocol::Status;
using Charging = DeviceProtocol::Battery::ChargingState;

// The item's debug form ("Ui::DeviceType::Psu"), as the assertion prints it.
template<typename T>
QString debugText(T value)
{
    QString text;
    QDebug(&text).nospace().noquote() << value;
    return text;
}

// Tables are built on first use (thread-safe static initialisation) and
// read-only after; an icon lookup hands out the stored, shared text.
template<typename Key, typename Value>
Value lookUp(const QHash<Key, Value> &data, Key key, const char *message)
{
    const auto result = data.constFind(key);
    NV_ASSERT(result != data.cend(), QString::fromLatin1(message) + QLatin1Char(' ') + debugText(key));
    return *result;
}

template<typename Key>
QHash<Key, QString> buildIcons(const QString &prefix, std::initializer_list<std::pair<Key, const char *>> files)
{
    QHash<Key, QString> data;
    for (const auto &[key, file] : files)
        data.insert(key, prefix + QLatin1String(file));
    return data;
}

} // namespace

QString NamesProvider::subscreenName(DeviceSubscreenEnum subscreen)
{
    switch (subscreen) {
    case DeviceSubscreen::None:
        return QStringLiteral("None");
    case DeviceSubscreen::Illumination:
        return tr("Illumination");
    case DeviceSubscreen::KeyBindings:
        return tr("Key binding");
    case DeviceSubscreen::MediaDock:
        return tr("Media dock");
    case DeviceSubscreen::Dpi:
        return tr("DPI");
    case DeviceSubscreen::ProductSettings:
        return tr("Product settings");
    }
    NV_ASSERT(false, "Unsupported subscreen: " + debugText(subscreen));
    return {};
}

QString NamesProvider::deviceTypeName(DeviceTypeEnum type)
{
    switch (type) {
    case DeviceType::None:
        return QStringLiteral("None");
    case DeviceType::Keyboard:
        return tr("Keyboard");
    case DeviceType::Mouse:
        return tr("Mouse");
    case DeviceType::Case:
        return tr("Case");
    case DeviceType::Psu:
        return tr("PSU");
    case DeviceType::Pump:
        return tr("Pump");
    case DeviceType::AirCooler:
        return tr("Air cooler");
    case DeviceType::Fan:
        return tr("Fan");
    case DeviceType::Dongle:
        return tr("Dongle");
    }
    NV_ASSERT(false, "Unsupported device type: " + debugText(type));
    return {};
}

QString subscreenIconSource(DeviceSubscreenEnum subscreen)
{
    static const QHash<DeviceSubscreenEnum, QString> data =
        buildIcons<DeviceSubscreenEnum>(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/icons/device_settings/"),
                   {{DeviceSubscreen::Illumination, "illumination.svg"},
                    {DeviceSubscreen::KeyBindings, "key-bindings.svg"},
                    {DeviceSubscreen::MediaDock, "media-dock.svg"},
                    {DeviceSubscreen::Dpi, "dpi.svg"},
                    {DeviceSubscreen::ProductSettings, "settings.svg"}});
    return lookUp(data, subscreen, "Unsupported subscreen:");
}

QString deviceTypeIconSource(DeviceTypeEnum type)
{
    static const QHash<DeviceTypeEnum, QString> data =
        buildIcons<DeviceTypeEnum>(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/icons/devices/"),
                   {{DeviceType::Keyboard, "keyboard.svg"},
                    {DeviceType::Mouse, "mouse.svg"},
                    {DeviceType::Case, "case.svg"},
                    {DeviceType::Psu, "psu.svg"},
                    {DeviceType::Pump, "pump.svg"},
                    {DeviceType::AirCooler, "cooler.svg"},
                    {DeviceType::Fan, "fan.svg"},
                    {DeviceType::Dongle, "dongle.svg"}});
    return lookUp(data, type, "Unsupported device type:");
}

DeviceBatteryChargingStateEnum toDeviceBatteryChargingState(Charging state)
{
    static const QHash<Charging, DeviceBatteryChargingStateEnum> data{
        {Charging::NotCharging, DeviceBatteryChargingState::NotCharging},
        {Charging::Charging, DeviceBatteryChargingState::Charging},
        {Charging::FullyCharged, DeviceBatteryChargingState::FullyCharged},
        {Charging::ChargingError, DeviceBatteryChargingState::ChargingError},
    };
    return lookUp(data, state, "Unsupported device battery charging state:");
}

DeviceStatus::EnumType toDeviceStatus(Status status)
{
    static const QHash<Status, DeviceStatus::EnumType> data{
        {Status::Uninitialized, DeviceStatus::Uninitialized},
        {Status::ReadyToAttachFeatures, DeviceStatus::ReadyToAttachFeatures},
        {Status::Ok, DeviceStatus::Ok},
        {Status::Busy, DeviceStatus::Busy},
        {Status::FwVersionTooOld, DeviceStatus::FwVersionTooOld},
        {Status::Bootloader, DeviceStatus::Bootloader},
        {Status::ReplugRequired, DeviceStatus::ReplugRequired},
        {Status::ResetToDefaultRequired, DeviceStatus::ResetToDefaultRequired},
    };
    return lookUp(data, status, "Unsupported device status:");
}

DeviceSubscreenEnum toDeviceSubscreen(Item item)
{
    static const QHash<Item, DeviceSubscreenEnum> data{
        {Item::Illumination, DeviceSubscreen::Illumination},
        {Item::KeyBindings, DeviceSubscreen::KeyBindings},
        {Item::MediaDock, DeviceSubscreen::MediaDock},
        {Item::ProductSettings, DeviceSubscreen::ProductSettings},
        {Item::DPI, DeviceSubscreen::Dpi},
    };
    return lookUp(data, item, "Unsupported subscreen:");
}

bool hasSubscreen(Item item)
{
    return item != Item::Settings;
}

DeviceTypeEnum toDeviceType(Type type)
{
    static const QHash<Type, DeviceTypeEnum> data{
        {Type::Keyboard, DeviceType::Keyboard},
        {Type::Mouse, DeviceType::Mouse},
        {Type::AirCooler, DeviceType::AirCooler},
        {Type::Case, DeviceType::Case},
        {Type::Fan, DeviceType::Fan},
        {Type::PSU, DeviceType::Psu},
        {Type::Pump, DeviceType::Pump},
        {Type::Dongle, DeviceType::Dongle},
    };
    return lookUp(data, type, "Unsupported device type:");
}

} // namespace Ui
