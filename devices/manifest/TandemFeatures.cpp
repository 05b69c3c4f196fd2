#include "devices/manifest/TandemFeatures.h"

#include <QMetaEnum>

#include <algorithm>

namespace DeviceManifest {

std::optional<TD_FeatureId> tandemFeature(FeatureId id)
{
    switch (id) {
    case FeatureId::Enumeration:
    case FeatureId::Hid:
    case FeatureId::DeviceLayout:
        return std::nullopt;
    case FeatureId::DeviceInfo:
    case FeatureId::FactoryReset:
        return TD_FeatureId_DeviceInfo;
    case FeatureId::OnDeviceLightings:
        return TD_FeatureId_Lightings;
    case FeatureId::KeyBinding:
        return TD_FeatureId_Bindings;
    case FeatureId::Macros:
        return TD_FeatureId_Macros;
    case FeatureId::FwUpdate:
        return TD_FeatureId_DFU;
    case FeatureId::PollingRate:
        return TD_FeatureId_UsbDevice;
    case FeatureId::Keyboard:
        return TD_FeatureId_Keyboard;
    case FeatureId::MediaDock:
        return TD_FeatureId_MediaDockModule;
    case FeatureId::Numpad:
        return TD_FeatureId_NumpadModule;
    case FeatureId::Mouse:
        return TD_FeatureId_Mouse;
    case FeatureId::Battery:
        return TD_FeatureId_Battery;
    case FeatureId::Hub:
        return TD_FeatureId_Hub;
    }
    return std::nullopt;
}

QList<TD_FeatureId> tandemFeatures(const Manifest &manifest)
{
    QList<TD_FeatureId> features {TD_FeatureId_Root, TD_FeatureId_DeviceInfo};
    const auto add = [&](FeatureId id) {
        if (const auto feature = tandemFeature(id); feature && !features.contains(*feature))
            features.append(*feature);
    };
    const QMetaEnum ids = QMetaEnum::fromType<FeatureId>();
    for (int index = 0; index < ids.keyCount(); ++index) {
        const auto id = FeatureId(ids.value(index));
        if (manifest.hasConfig(id))
            add(id);
    }
    // The modules have no section of their own.
    if (const auto layout = manifest.config<FeatureId::DeviceLayout>()) {
        if (layout->modules.contains(DeviceProtocol::DeviceLayout::ModuleId::Media))
            add(FeatureId::MediaDock);
        if (layout->modules.contains(DeviceProtocol::DeviceLayout::ModuleId::Numpad))
            add(FeatureId::Numpad);
    }
    const auto info = manifest.config<FeatureId::DeviceInfo>();
    if (manifest.hasConfig(FeatureId::Hub) && info
        && info->deviceType == DeviceProtocol::DeviceInfo::DeviceType::Dongle)
        features.append(TD_FeatureId_Pairing);
    std::sort(features.begin(), features.end());
    return features;
}

} // namespace DeviceManifest
