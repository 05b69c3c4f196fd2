#pragma once

#include "devices/types/Bindings.h"
#include "ui/keybinding/KeyBindingEnums.h"

#include <QList>

#include <optional>

// Between the screen's modes and the profile's layers, and between the
// screen's and the device layer's binding functions (the same numbers).
namespace Ui::KeyBinding {

// Macros edits no layer.
[[nodiscard]] std::optional<DeviceProtocol::Bindings::BindingLayer> modeToLayer(KeyBindingModeEnum mode);
[[nodiscard]] KeyBindingModeEnum layerToMode(DeviceProtocol::Bindings::BindingLayer layer);
[[nodiscard]] QList<KeyBindingModeEnum> layersToModes(const QList<DeviceProtocol::Bindings::BindingLayer> &layers);
[[nodiscard]] BindingFunctionEnum toUiFunction(DeviceProtocol::Bindings::BindingFunction function);
[[nodiscard]] QList<BindingFunctionEnum> toUiFunctions(const QList<DeviceProtocol::Bindings::BindingFunction> &functions);
[[nodiscard]] DeviceProtocol::Bindings::BindingFunction toDeviceFunction(BindingFunctionEnum function);

} // namespace Ui::KeyBinding
