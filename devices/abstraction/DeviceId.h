#pragma once

#include <QString>
#include <QUuid>

namespace Global {

// The identifier by which protocols, controllers, models and QML name a device.
using DeviceId = QUuid;
// A device's serial number as text; profiles keep their disabled devices by it.
using DeviceSerialNumber = QString;

} // namespace Global
