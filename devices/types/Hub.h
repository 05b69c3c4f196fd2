#pragma once

#include <QMetaType>
#include <QObject>

#include <cstdint>

namespace DeviceProtocol {
namespace Hub {
Q_NAMESPACE

enum class HubState : int32_t {
    Operational = 0,
    Overflow = 1, // no room for another node
};
Q_ENUM_NS(HubState)

} // namespace Hub
} // namespace DeviceProtocol
