#pragma once

#include <QMetaType>
#include <QObject>

#include <cstdint>

namespace DeviceProtocol {
namespace NumpadModule {
Q_NAMESPACE

// Where the module is attached; None while it is not.
enum class Position : int32_t {
    None = 0,
    Left = 1,
    Right = 2,
};
Q_ENUM_NS(Position)

enum class ImageState : int32_t {
    Unknown = -1,
    Uploading = 0,
    Ready = 1,
};
Q_ENUM_NS(ImageState)

} // namespace NumpadModule
} // namespace DeviceProtocol
