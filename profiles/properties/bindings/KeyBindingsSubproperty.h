#pragma once

#include "profiles/core/IProfileProperty.h"
#include "profiles/properties/bindings/KeyBindingDataProvider.h"
#include "profiles/properties/bindings/KeyBindingTypes.h"

#include <QList>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

namespace Profiles {

// The key bindings of one device model: an enabled flag and, per layer the
// model supports, the keys whose function differs from the default. No table
// holds a default binding: a key without entry keeps its function.
class KeyBindingsSubproperty : public IProfileSubproperty
{
    Q_OBJECT

public:
    using LayerBindings = std::unordered_map<KeyBindings::KeyLayer, KeyBindings::Bindings>;

    // The provider's defaults, enabled.
    explicit KeyBindingsSubproperty(const KeyBindingDataProviderPtr &provider);
    // Empty and without provider, for reading; the reader attaches one.
    explicit KeyBindingsSubproperty(QObject *parent = nullptr);
    ~KeyBindingsSubproperty() override;

    [[nodiscard]] bool isEnabled() const;
    void setEnabled(bool enabled);

    [[nodiscard]] QList<KeyBindings::KeyLayer> supportedLayers() const;
    [[nodiscard]] bool layerSupported(KeyBindings::KeyLayer layer) const;

    // Empty for a key without entry or a layer the model lacks.
    [[nodiscard]] std::optional<KeyBindings::Binding> binding(KeyBindings::KeyLayer layer, DeviceKey::Id key) const;
    [[nodiscard]] KeyBindings::Bindings bindings(KeyBindings::KeyLayer layer) const;
    // A default binding removes the key's entry.
    void setBinding(KeyBindings::KeyLayer layer, DeviceKey::Id key, const KeyBindings::Binding &binding);
    void resetBinding(KeyBindings::KeyLayer layer, DeviceKey::Id key);
    // Default bindings in the table are dropped.
    void setBindings(KeyBindings::KeyLayer layer, const KeyBindings::Bindings &bindings);
    void resetBindings(KeyBindings::KeyLayer layer);

    [[nodiscard]] KeyBindings::Binding defaultBinding(KeyBindings::BindingFunction function) const;
    [[nodiscard]] QList<KeyBindings::BindingFunction> availableFunctions(KeyBindings::KeyLayer layer,
                                                                          DeviceKey::Id key) const;

    [[nodiscard]] KeyBindingDataProviderPtr dataProvider() const;
    // Also gives every supported layer the stored data lacks its defaults.
    void setDataProvider(const KeyBindingDataProviderPtr &provider);

    void resetToDefaults() override;
    std::shared_ptr<IProfileSubproperty> clone() const override;

    // Every table, supported or not, as stored.
    [[nodiscard]] const LayerBindings &layerBindingsData() const;

    template <class Archive>
    void save(Archive &archive, std::uint32_t version) const;
    template <class Archive>
    void load(Archive &archive, std::uint32_t version);

signals:
    void enabledChanged(bool state);
    void bindingChanged(DeviceProtocol::Bindings::BindingLayer layer, DeviceKey::Id key,
                        DeviceProtocol::Bindings::Binding binding);
    void bindingsChanged(DeviceProtocol::Bindings::BindingLayer layer,
                         const QHash<DeviceKey::Id, DeviceProtocol::Bindings::Binding> &bindings);

private:
    void checkLayer(KeyBindings::KeyLayer layer) const;
    KeyBindings::Bindings &table(KeyBindings::KeyLayer layer);
    const KeyBindings::Bindings &table(KeyBindings::KeyLayer layer) const;
    // Stores the table and emits `bindingsChanged`; true when it differed.
    bool assignLayer(KeyBindings::KeyLayer layer, const KeyBindings::Bindings &bindings);
    // For the reader.
    LayerBindings &storedLayers();
    bool &storedEnabled();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

using KeyBindingsSubpropertyPtr = std::shared_ptr<KeyBindingsSubproperty>;

} // namespace Profiles
