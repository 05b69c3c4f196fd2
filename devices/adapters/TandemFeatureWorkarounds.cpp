#include "devices/adapters/TandemFeatureWorkarounds.h"

#include "devices/tandem/ITandemProtocol.h"
#include "devices/tandem/TandemWorkarounds.h"

namespace TandemWorkarounds {

namespace {
const QString kestrel = QStringLiteral("Kestrel");

HidKey::KeypadPageId identity(HidKey::KeypadPageId usage)
{
    return usage;
}
} // namespace

bool isBindingsFeatureDisabled(const QString &)
{
    return false;
}

bool isMacrosFeatureDisabled(const QString &)
{
    return false;
}

bool supportsVisualLayoutSwitching(const QString &modelName)
{
    return Harbor::isHarbor(modelName);
}

bool supportsCustomLightingLayers(const QString &modelName)
{
    return Harbor::isHarbor(modelName);
}

bool useGeneralLayerFallback(const QString &modelName)
{
    return isMerlin(modelName);
}

bool alwaysSetLightingMode(const QString &modelName)
{
    return isMerlin(modelName);
}

HidKeyMapper getHidKeyMapper(const ITandemProtocol &protocol)
{
    if (Harbor::isHarbor(protocol.modelName()))
        return Harbor::getHidKeyMapper(protocol.physicalLayout());
    return identity;
}

BrightnessMapper getBrightnessMapper(const QString &modelName)
{
    if (isMerlin(modelName))
        return [](int value) { return value * 100 / 255; };
    return [](int value) { return value; };
}

BrightnessMapper getBrightnessToDeviceMapper(const QString &modelName)
{
    // Rounded up: the reading side truncates, and a percent rounded down
    // would read back one lower (1 -> 2 -> 0).
    if (isMerlin(modelName))
        return [](int percent) { return (qBound(0, percent, 100) * 255 + 99) / 100; };
    return [](int value) { return value; };
}

namespace Harbor {

bool isHarbor(const QString &modelName)
{
    return modelName == kestrel;
}

HidKeyMapper getHidKeyMapper(DeviceProtocol::DeviceLayout::PhysicalLayout layout)
{
    if (layout != DeviceProtocol::DeviceLayout::PhysicalLayout::ISO)
        return identity;
    return [](HidKey::KeypadPageId usage) {
        return usage == HidKey::KeypadPageId::Hid_Backslash ? HidKey::KeypadPageId::Hid_NonUsTilde : usage;
    };
}

} // namespace Harbor

} // namespace TandemWorkarounds
