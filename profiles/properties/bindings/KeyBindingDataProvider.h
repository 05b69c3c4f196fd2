#pragma once

#include "devices/manifest/Manifest.h"
#include "profiles/properties/bindings/KeyBindingTypes.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <unordered_map>

namespace Profiles {

// What a fresh set of key bindings looks like for one device model, which
// layers it has and which functions a key may get. Made once per model at
// start-up and immutable afterwards, so pool threads may read it.
class KeyBindingDataProvider
{
public:
    using LayerBindings = std::unordered_map<KeyBindings::KeyLayer, KeyBindings::Bindings>;

    // The manifest must have a key-binding and a device-information section.
    explicit KeyBindingDataProvider(const DeviceManifest::Manifest &manifest);
    // No layers and no keys: for a model that has no registered provider.
    KeyBindingDataProvider();

    // One provider per model that has a key-binding section of its own; a
    // later manifest of the same model replaces the earlier provider.
    static void registerProviders(const QList<DeviceManifest::Manifest> &manifests);
    [[nodiscard]] static std::shared_ptr<KeyBindingDataProvider> find(const QString &key);
    // Tests start from an empty registry.
    static void clearProviders();

    [[nodiscard]] QList<KeyBindings::KeyLayer> supportedLayers() const;
    [[nodiscard]] bool supportsLayer(KeyBindings::KeyLayer layer) const;
    [[nodiscard]] KeyBindings::Bindings defaultBindings(KeyBindings::KeyLayer layer) const;
    // One entry per supported layer.
    [[nodiscard]] LayerBindings allDefaultBindings() const;
    // The binding a newly chosen function starts with.
    [[nodiscard]] static KeyBindings::Binding defaultBinding(KeyBindings::BindingFunction function);
    // In the order the key-binding screen lists them.
    [[nodiscard]] QList<KeyBindings::BindingFunction> supportedFunctions(KeyBindings::KeyLayer layer,
                                                                          DeviceKey::Id key) const;

private:
    QList<KeyBindings::KeyLayer> m_layers;
    QSet<DeviceKey::Id> m_bindableKeys;
    bool m_hasNumpadModule = false;
    bool m_hasMediaModule = false;
    bool m_hasDial = false;
    bool m_hasMacroKeys = false;
    bool m_hasLighting = false;
};

using KeyBindingDataProviderPtr = std::shared_ptr<KeyBindingDataProvider>;

} // namespace Profiles
