#pragma once

#include "ui/qmlenums/QmlEnums.h"

#include <QtQml/qqmlregistration.h>

// The QML names of the shared enumerations: namespaces without creatable
// types, so QML sees only their keys. The enumerations stay free of QML.
namespace Nv::QmlEnums {

namespace DeviceTypeForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Ui::DeviceType)
QML_NAMED_ELEMENT(DeviceType)
} // namespace DeviceTypeForeign

namespace DeviceSubscreenForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Ui::DeviceSubscreen)
QML_NAMED_ELEMENT(DeviceSubscreen)
} // namespace DeviceSubscreenForeign

namespace DeviceStatusForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Ui::DeviceStatus)
QML_NAMED_ELEMENT(DeviceStatus)
} // namespace DeviceStatusForeign

namespace DeviceBatteryChargingStateForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Ui::DeviceBatteryChargingState)
QML_NAMED_ELEMENT(DeviceBatteryChargingState)
} // namespace DeviceBatteryChargingStateForeign

namespace AppScreenForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Ui::AppScreen)
QML_NAMED_ELEMENT(AppScreen)
} // namespace AppScreenForeign

namespace AppScreenOverlayForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Ui::AppScreenOverlay)
QML_NAMED_ELEMENT(AppScreenOverlay)
} // namespace AppScreenOverlayForeign

} // namespace Nv::QmlEnums
