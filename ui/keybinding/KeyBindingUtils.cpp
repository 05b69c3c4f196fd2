#include "ui/keybinding/KeyBindingUtils.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QDebug>
#include <QHash>

NV_STATIC_LOGGING_CATEGORY(lcUtils, "ui.key_binding.utils")

namespace Ui::KeyBinding {

using DeviceProtocol::Bindings::BindingLayer;

namespace {

QString text(auto value)
{
    QString result;
    QDebug(&result).noquote().nospace() << value;
    return result;
}

} // namespace

std::optional<BindingLayer> modeToLayer(KeyBindingModeEnum mode)
{
    switch (mode) {
    case KeyBindingMode::Remap:
        return BindingLayer::Common;
    case KeyBindingMode::FnLayer:
        return BindingLayer::Fn1;
    case KeyBindingMode::Macros:
        return std::nullopt;
    }
    NV_ASSERT(false, QStringLiteral("Unhandled mode ") + text(mode));
    return std::nullopt;
}

KeyBindingModeEnum layerToMode(BindingLayer layer)
{
    static const QHash<BindingLayer, KeyBindingModeEnum> modes{{BindingLayer::Common, KeyBindingMode::Remap},
                                                                {BindingLayer::Fn1, KeyBindingMode::FnLayer}};
    const auto found = modes.constFind(layer);
    NV_ASSERT(found != modes.cend(), QStringLiteral("Unsupported layer: ") + text(layer));
    return found.value();
}

QList<KeyBindingModeEnum> layersToModes(const QList<BindingLayer> &layers)
{
    QList<KeyBindingModeEnum> modes;
    modes.reserve(layers.size());
    for (BindingLayer layer : layers)
        modes.append(layerToMode(layer));
    return modes;
}

BindingFunctionEnum toUiFunction(DeviceProtocol::Bindings::BindingFunction function)
{
    return BindingFunctionEnum(int32_t(function));
}

QList<BindingFunctionEnum> toUiFunctions(const QList<DeviceProtocol::Bindings::BindingFunction> &functions)
{
    QList<BindingFunctionEnum> result;
    result.reserve(functions.size());
    for (const auto function : functions)
        result.append(toUiFunction(function));
    return result;
}

DeviceProtocol::Bindings::BindingFunction toDeviceFunction(BindingFunctionEnum function)
{
    NV_ASSERT(function >= BindingFunction::Default && function <= BindingFunction::Disable, QString());
    return DeviceProtocol::Bindings::BindingFunction(int32_t(function));
}

} // namespace Ui::KeyBinding
