#pragma once

#include <QMetaType>
#include <QObject>

#include <cstdint>

namespace DeviceProtocol {
namespace Macros {
Q_NAMESPACE

// The input device a macro is recorded from.
enum class RecordedDevice : int32_t {
    Keyboard = 0,
    Mouse = 1,
};
Q_ENUM_NS(RecordedDevice)

} // namespace Macros
} // namespace DeviceProtocol
