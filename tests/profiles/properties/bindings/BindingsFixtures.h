#pragma once

// Manifests of small made-up models for the key-binding tests, and the
// provider registry filled with them.

#include "profiles/properties/bindings/KeyBindingDataProvider.h"

#include <QList>

namespace BindingsTest {

using DeviceKey::Id;
using DeviceManifest::FeatureId;
using Layer = DeviceProtocol::Bindings::BindingLayer;
using Module = DeviceProtocol::DeviceLayout::ModuleId;

struct Model
{
    QString name = QStringLiteral("Kestrel");
    QList<Layer> layers{Layer::Common, Layer::Fn1};
    QList<Id> keys{Id::Key_A, Id::Key_B, Id::Key_Escape};
    QList<Module> modules;
    bool lighting = true;
    bool keyBinding = true;
};

inline DeviceManifest::Manifest manifest(const Model &model)
{
    DeviceManifest::Manifest result(DeviceManifest::UsbId{0x1F6B, 0x0101});
    DeviceManifest::FeatureConfig<FeatureId::DeviceInfo> info;
    info.modelName = model.name;
    result.setConfig<FeatureId::DeviceInfo>(info);
    result.setConfig<FeatureId::Enumeration>({});
    if (model.keyBinding) {
        DeviceManifest::FeatureConfig<FeatureId::KeyBinding> bindings;
        bindings.availableBindingLayers = model.layers;
        for (int i = 0; i < model.keys.size(); ++i)
            bindings.mapping.base.insert(model.keys[i], i);
        result.setConfig<FeatureId::KeyBinding>(bindings);
    }
    if (!model.modules.isEmpty()) {
        DeviceManifest::FeatureConfig<FeatureId::DeviceLayout> layout;
        for (const Module module : model.modules)
            layout.modules.insert(module, {});
        result.setConfig<FeatureId::DeviceLayout>(layout);
    }
    if (model.lighting)
        result.setConfig<FeatureId::OnDeviceLightings>({});
    return result;
}

// "Kestrel" with both layers, "Merlin" with the common layer only.
inline void registerModels()
{
    Profiles::KeyBindingDataProvider::clearProviders();
    Model merlin;
    merlin.name = QStringLiteral("Merlin");
    merlin.layers = {Layer::Common};
    Profiles::KeyBindingDataProvider::registerProviders({manifest(Model{}), manifest(merlin)});
}

} // namespace BindingsTest
