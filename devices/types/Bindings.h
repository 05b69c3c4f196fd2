#pragma once

#include <QMetaType>
#include <QObject>

#include <cstdint>

namespace DeviceProtocol {
namespace Bindings {
Q_NAMESPACE

// The binding layers of a keyboard.
enum class BindingLayer : int32_t {
    Common = 0,
    Fn1 = 1,
};
Q_ENUM_NS(BindingLayer)

} // namespace Bindings
} // namespace DeviceProtocol
