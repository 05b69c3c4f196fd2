#include "profiles/properties/bindings/KeyBindingsSubproperty.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_LOGGING_CATEGORY(lcKeyBindingProp, "profile.prop.key_binding")

namespace Profiles {

using KeyBindings::Binding;
using KeyBindings::Bindings;
using KeyBindings::KeyLayer;

namespace {

Bindings withoutDefaults(Bindings bindings)
{
    bindings.removeIf([](const auto &entry) { return DeviceProtocol::Bindings::isDefault(entry.value()); });
    return bindings;
}

QString layerText(KeyLayer layer)
{
    QString text;
    QDebug(&text) << layer;
    return text;
}

} // namespace

struct KeyBindingsSubproperty::Impl
{
    LayerBindings layerBindingsData;
    bool enabled = true;
    KeyBindingDataProviderPtr provider;
};

KeyBindingsSubproperty::KeyBindingsSubproperty(const KeyBindingDataProviderPtr &provider)
    : m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(provider, "Invalid data provider.");
    impl().layerBindingsData = provider->allDefaultBindings();
    impl().provider = provider;
}

KeyBindingsSubproperty::KeyBindingsSubproperty(QObject *parent)
    : IProfileSubproperty(parent)
    , m_impl(std::make_unique<Impl>())
{
}

KeyBindingsSubproperty::~KeyBindingsSubproperty() = default;

bool KeyBindingsSubproperty::isEnabled() const
{
    return impl().enabled;
}

void KeyBindingsSubproperty::setEnabled(bool enabled)
{
    if (impl().enabled == enabled)
        return;
    impl().enabled = enabled;
    emit enabledChanged(enabled);
    emit changed();
}

QList<KeyLayer> KeyBindingsSubproperty::supportedLayers() const
{
    NV_ASSERT(impl().provider, "Invalid data provider.");
    return impl().provider->supportedLayers();
}

bool KeyBindingsSubproperty::layerSupported(KeyLayer layer) const
{
    return impl().provider && impl().provider->supportsLayer(layer);
}

void KeyBindingsSubproperty::checkLayer(KeyLayer layer) const
{
    NV_ASSERT(layerSupported(layer), QStringLiteral("Layer is not supported: ") + layerText(layer));
}

Bindings &KeyBindingsSubproperty::table(KeyLayer layer)
{
    // Every supported layer has a table once the provider is attached.
    return impl().layerBindingsData[layer];
}

const Bindings &KeyBindingsSubproperty::table(KeyLayer layer) const
{
    static const Bindings none;
    const auto found = impl().layerBindingsData.find(layer);
    return found == impl().layerBindingsData.end() ? none : found->second;
}

std::optional<Binding> KeyBindingsSubproperty::binding(KeyLayer layer, DeviceKey::Id key) const
{
    if (!layerSupported(layer))
        return std::nullopt;
    const Bindings &bindings = table(layer);
    const auto found = bindings.constFind(key);
    if (found == bindings.cend())
        return std::nullopt;
    return *found;
}

Bindings KeyBindingsSubproperty::bindings(KeyLayer layer) const
{
    checkLayer(layer);
    return table(layer);
}

void KeyBindingsSubproperty::setBinding(KeyLayer layer, DeviceKey::Id key, const Binding &binding)
{
    checkLayer(layer);
    if (DeviceProtocol::Bindings::isDefault(binding)) {
        resetBinding(layer, key);
        return;
    }
    Bindings &bindings = table(layer);
    const auto found = bindings.constFind(key);
    if (found != bindings.cend() && *found == binding)
        return;
    bindings.insert(key, binding);
    emit bindingChanged(layer, key, binding);
    emit changed();
}

void KeyBindingsSubproperty::resetBinding(KeyLayer layer, DeviceKey::Id key)
{
    checkLayer(layer);
    Bindings &bindings = table(layer);
    if (!bindings.contains(key))
        return;
    bindings.remove(key);
    emit bindingChanged(layer, key, Binding{});
    emit changed();
}

void KeyBindingsSubproperty::setBindings(KeyLayer layer, const Bindings &bindings)
{
    checkLayer(layer);
    if (assignLayer(layer, withoutDefaults(bindings)))
        emit changed();
}

void KeyBindingsSubproperty::resetBindings(KeyLayer layer)
{
    checkLayer(layer);
    if (assignLayer(layer, impl().provider->defaultBindings(layer)))
        emit changed();
}

bool KeyBindingsSubproperty::assignLayer(KeyLayer layer, const Bindings &bindings)
{
    Bindings &stored = table(layer);
    if (stored == bindings)
        return false;
    stored = bindings;
    emit bindingsChanged(layer, bindings);
    return true;
}

Binding KeyBindingsSubproperty::defaultBinding(KeyBindings::BindingFunction function) const
{
    return KeyBindingDataProvider::defaultBinding(function);
}

QList<KeyBindings::BindingFunction> KeyBindingsSubproperty::availableFunctions(KeyLayer layer, DeviceKey::Id key) const
{
    NV_ASSERT(impl().provider, "Invalid data provider.");
    return impl().provider->supportedFunctions(layer, key);
}

KeyBindingDataProviderPtr KeyBindingsSubproperty::dataProvider() const
{
    return impl().provider;
}

void KeyBindingsSubproperty::setDataProvider(const KeyBindingDataProviderPtr &provider)
{
    NV_ASSERT(provider, "Invalid data provider.");
    impl().provider = provider;
    // A stored entry may predate a layer the model has now.
    for (const KeyLayer layer : provider->supportedLayers()) {
        if (!impl().layerBindingsData.count(layer))
            impl().layerBindingsData.emplace(layer, provider->defaultBindings(layer));
    }
}

void KeyBindingsSubproperty::resetToDefaults()
{
    NV_ASSERT(impl().provider, "Invalid data provider.");
    bool any = false;
    if (!impl().enabled) {
        impl().enabled = true;
        emit enabledChanged(true);
        any = true;
    }
    for (const KeyLayer layer : impl().provider->supportedLayers()) {
        if (assignLayer(layer, impl().provider->defaultBindings(layer)))
            any = true;
    }
    if (any)
        emit changed();
}

std::shared_ptr<IProfileSubproperty> KeyBindingsSubproperty::clone() const
{
    auto copy = std::make_shared<KeyBindingsSubproperty>();
    copy->impl().layerBindingsData = impl().layerBindingsData;
    copy->impl().enabled = impl().enabled;
    copy->impl().provider = impl().provider;
    return copy;
}

KeyBindingsSubproperty::LayerBindings &KeyBindingsSubproperty::storedLayers()
{
    return impl().layerBindingsData;
}

bool &KeyBindingsSubproperty::storedEnabled()
{
    return impl().enabled;
}

const KeyBindingsSubproperty::LayerBindings &KeyBindingsSubproperty::layerBindingsData() const
{
    return impl().layerBindingsData;
}

} // namespace Profiles
