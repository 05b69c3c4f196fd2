#pragma once

#include "hid/IHidApi.h"

#include <QList>

// The hidraw nodes that sysfs shows, read through libudev.
namespace NvHid::Udev {

// Every top-level collection of every hidraw node on a USB, Bluetooth, I2C
// or SPI bus, with these vendor and product ids (0 matches every id). A
// device that goes while it is read is left out.
[[nodiscard]] QList<HidDeviceInfo> enumerateHidraw(quint16 vendorId, quint16 productId);

} // namespace NvHid::Udev
