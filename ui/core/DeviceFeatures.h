#pragma once

#include "devices/abstraction/IBattery.h"
#include "devices/abstraction/IProtocol.h"

#include <QLoggingCategory>

#include <memory>

namespace Ui {

// The battery of a device whose protocol is Ok and has the feature, else
// none. A feature that is no battery breaks an invariant of the device layer
// and ends the process, reported on `category`.
std::shared_ptr<DeviceProtocol::IBattery> okBattery(const DeviceProtocol::IProtocolPtr &protocol,
                                                    const QLoggingCategory &category);

} // namespace Ui
