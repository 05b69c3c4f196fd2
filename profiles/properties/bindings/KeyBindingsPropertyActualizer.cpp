#include "profiles/properties/bindings/KeyBindingsPropertyActualizer.h"

#include "devices/abstraction/IBindings.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/controllers/ActualizedProfileController.h"
#include "profiles/properties/bindings/KeyBindingsProperty.h"

NV_LOGGING_CATEGORY(lcKeyBindingActualizer, "profile.prop_actualizer.key_binding")

namespace Profiles {

struct KeyBindingsPropertyActualizer::Impl
{
    std::weak_ptr<DeviceController> dev;
    std::weak_ptr<ActualizedProfileController> apc;
    mutable bool warnedMissingFeature = false;
};

KeyBindingsPropertyActualizer::KeyBindingsPropertyActualizer(const DeviceControllerPtr &dev,
                                                             const std::shared_ptr<ActualizedProfileController> &apc,
                                                             QObject *parent)
    : IProfilePropertyActualizer(parent)
{
    NV_ASSERT(dev, QString());
    NV_ASSERT(apc, QString());
    connect(apc.get(), &ActualizedProfileController::aboutToChange, this, &KeyBindingsPropertyActualizer::detach);
    connect(apc.get(), &ActualizedProfileController::changed, this, &KeyBindingsPropertyActualizer::attach);
    m_impl = std::make_unique<Impl>(Impl{dev, apc, false});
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
                                              << "layer for" << impl().dev.lock();
            return;
        }
        table[layer] = sub->bindings(layer);
    }
    bindings->setBindings(table);
}

std::shared_ptr<DeviceProtocol::IBindings> KeyBindingsPropertyActualizer::feature() const
{
    const DeviceControllerPtr dev = impl().dev.lock();
    NV_ASSERT(dev, "Failed to get active feature, device is not available.");
    auto bindings = std::dynamic_pointer_cast<DeviceProtocol::IBindings>(
        dev->protocol()->feature(DeviceManifest::FeatureId::KeyBinding));
    if (!bindings && !impl().warnedMissingFeature) {
        // Once: the same holds for every later write.
        impl().warnedMissingFeature = true;
        qCWarning(lcKeyBindingActualizer) << "Skipped writing key bindings:" << dev << "has no key-binding feature.";
    }
    return bindings;
}

std::shared_ptr<KeyBindingsSubproperty> KeyBindingsPropertyActualizer::subproperty() const
{
    const auto apc = impl().apc.lock();
    NV_ASSERT(apc, "Failed to get subproperty, controller is not available.");
    return apc->subproperty<KeyBindingsProperty>();
}

void KeyBindingsPropertyActualizer::attach()
{
    const auto sub = subproperty();
    if (!sub)
        return;
    connect(sub.get(), &KeyBindingsSubproperty::enabledChanged, this, &KeyBindingsPropertyActualizer::actualizeEnabled);
    connect(sub.get(), &KeyBindingsSubproperty::bindingChanged, this, &KeyBindingsPropertyActualizer::actualizeBindings);
    connect(sub.get(), &KeyBindingsSubproperty::bindingsChanged, this,
            &KeyBindingsPropertyActualizer::actualizeBindings);
    actualize();
}

void KeyBindingsPropertyActualizer::detach()
{
    if (const auto sub = subproperty())
        disconnect(sub.get(), nullptr, this, nullptr);
}

} // namespace Profiles
