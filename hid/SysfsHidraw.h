#pragma once

#include "hid/Result.h"

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <optional>

// What sysfs tells about the device behind a hidraw node ("/dev/hidrawN").
namespace NvHid::SysfsHidraw {

// The canonical sysfs path of the node's device; empty when there is none.
// It changes whenever the kernel binds a new device, also on a reused node.
QString devicePath(const QString &nodePath);

// A name-based id of the USB device that the node belongs to, built from its
// bus and port path and its serial number, so every HID interface of one
// physical device gets the same id. A null id when the node sits on no USB
// device; an error text when sysfs has no entry for the node.
Result<QUuid, QString> containerId(const QString &nodePath);

// The node's HID report descriptor; empty when it cannot be read.
std::optional<QByteArray> reportDescriptor(const QString &nodePath);

} // namespace NvHid::SysfsHidraw
