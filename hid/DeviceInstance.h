#pragma once

#include "hid/HidDevice.h"

#include <QDebug>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QUuid>

namespace NvHid {

// One physical device as the detector sees it: every HID interface that
// shares its container id. Identified by containerId alone.
struct DeviceInstance
{
    QUuid containerId;
    quint16 vendorId = 0;
    quint16 productId = 0;
    // The strings of the interface found first; missing ones are empty.
    QString product;
    QString manufacturer;
    QString serialNumber;
    // In the order found; never shrinks while the device stays detected.
    QList<UsbEndpoint> interfaces;

    // "DI{VID:0x%1 PID:0x%2 UUID:%3 %4}"
    QString toString() const;
};

QDebug operator<<(QDebug debug, const DeviceInstance &instance);

} // namespace NvHid

Q_DECLARE_METATYPE(NvHid::DeviceInstance)
