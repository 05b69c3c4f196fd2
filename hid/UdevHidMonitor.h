#pragma once

#include "hid/IHidApi.h"

#include <QString>

#include <memory>

// udev's events about hidraw nodes, read through libudev.
namespace NvHid::Udev {

// Whether a udev daemon runs to send events: its control socket exists. In a
// container without udev, libudev still makes a monitor, which never hears
// anything.
[[nodiscard]] bool daemonRuns();

// A monitor of the hidraw subsystem on udev's netlink group; null, with the
// reason, when libudev cannot make one.
[[nodiscard]] std::unique_ptr<IHidMonitor> createHidrawMonitor(QString *reason);

} // namespace NvHid::Udev
