#pragma once

#include "devices/abstraction/IProtocol.h"
#include "devices/types/Battery.h"
#include "devices/types/DeviceInfo.h"
#include "ui/qmlenums/QmlEnums.h"

#include <QObject>
#include <QString>

// What the user sees of the enumerations (names, icon URLs), and the
// device layer's values brought into them. GUI thread; a value outside an
// operation's list is a broken invariant.
namespace Ui {

// Translation context of the display names; nothing but its meta-object.
class NamesProvider : public QObject
{
    Q_OBJECT

public:
    // Translated at each call, so a language switch shows at the next ask.
    static QString subscreenName(DeviceSubscreenEnum subscreen);
    static QString deviceTypeName(DeviceTypeEnum type);
};

// Full "qrc:" URLs of the style's built-in icons; `None` has none.
QString subscreenIconSource(DeviceSubscreenEnum subscreen);
QString deviceTypeIconSource(DeviceTypeEnum type);

DeviceBatteryChargingStateEnum toDeviceBatteryChargingState(DeviceProtocol::Battery::ChargingState state);
DeviceStatus::EnumType toDeviceStatus(DeviceProtocol::IProtocol::Status status);
// `Settings` has no subscreen of its own: callers leave it out (see
// `hasSubscreen`) before converting.
DeviceSubscreenEnum toDeviceSubscreen(DeviceProtocol::DeviceInfo::DeviceSettingMenuItem item);
DeviceTypeEnum toDeviceType(DeviceProtocol::DeviceInfo::DeviceType type);

// Whether a manifest's settings menu item has a subscreen to convert to.
bool hasSubscreen(DeviceProtocol::DeviceInfo::DeviceSettingMenuItem item);

} // namespace Ui
