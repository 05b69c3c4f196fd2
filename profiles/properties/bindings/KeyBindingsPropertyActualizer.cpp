#include "profiles/properties/bindings/KeyBindingsPropertyActualizer.h"

#include "devices/abstraction/IBindings.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/properties/bindings/KeyBindingsProperty.h"

NV_LOGGING_CATEGORY(lcKeyBindingActualizer, "profile.prop_actualizer.key_binding")

namespace Profiles {

struct KeyBindingsPropertyActualizer::Impl
{
    mutable bool warnedMissingFeature = false;
};

KeyBindingsPropertyActualizer::KeyBindingsPropertyActualizer(const DeviceControllerPtr &dev,
                                                             const std::shared_ptr<ActualizedProfileController> &apc,
                                                             QObject *parent)
    : PropertyActualizerBase(dev, apc, typeid(KeyBindingsProperty), parent)
    , m_impl(std::make_unique<Impl>())
{
    attach();
}

KeyBindingsPropertyActualizer::~KeyBindingsPropertyActualizer() = default;

void KeyBindingsPropertyActualizer::actualize()
{
    actualizeEnabled();
    actualizeBindings();
}

void KeyBindingsPropertyActualizer::actualizeEnabled()
{
    const auto sub = subproperty();
    const auto bindings = feature();
    if (!bindings || !sub)
        return;
    bindings->setEnabled(sub->isEnabled());
}

void KeyBindingsPropertyActualizer::actualizeBindings()
{
    const auto bindings = feature();
    const auto sub = subproperty();
    if (!bindings || !sub)
        return;
    DeviceProtocol::Bindings::BindingsHash table;
    for (const auto layer : bindings->availableBindingLayers()) {
        // Two manifests of one model may disagree on the layers. A table
        // without the layer would clear it on the device: write nothing.
        if (!sub->layerSupported(layer)) {
            qCWarning(lcKeyBindingActualizer) << "Skipped writing key bindings: the profile holds no" << layer
                                              << "layer for" << device();
            return;
        }
        table[layer] = sub->bindings(layer);
    }
    bindings->setBindings(table);
}

std::shared_ptr<DeviceProtocol::IBindings> KeyBindingsPropertyActualizer::feature() const
{
    auto bindings = deviceFeature<DeviceProtocol::IBindings>(DeviceManifest::FeatureId::KeyBinding);
    if (!bindings && !impl().warnedMissingFeature) {
        // Once: the same holds for every later write.
        impl().warnedMissingFeature = true;
        qCWarning(lcKeyBindingActualizer) << "Skipped writing key bindings:" << device() << "has no key-binding feature.";
    }
    return bindings;
}

std::shared_ptr<KeyBindingsSubproperty> KeyBindingsPropertyActualizer::subproperty() const
{
    return appliedSubproperty<KeyBindingsSubproperty>();
}

void KeyBindingsPropertyActualizer::connectSubproperty()
{
    const auto sub = subproperty();
    connect(sub.get(), &KeyBindingsSubproperty::enabledChanged, this, &KeyBindingsPropertyActualizer::actualizeEnabled);
    connect(sub.get(), &KeyBindingsSubproperty::bindingChanged, this, &KeyBindingsPropertyActualizer::actualizeBindings);
    connect(sub.get(), &KeyBindingsSubproperty::bindingsChanged, this,
            &KeyBindingsPropertyActualizer::actualizeBindings);
}

} // namespace Profiles
