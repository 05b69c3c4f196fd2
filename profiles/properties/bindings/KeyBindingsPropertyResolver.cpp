#include "profiles/properties/bindings/KeyBindingsPropertyResolver.h"

#include "devices/abstraction/IBindings.h"
#include "devices/abstraction/IMacros.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/core/Profile.h"
#include "profiles/properties/bindings/KeyBindingsProperty.h"
#include "profiles/properties/macros/MacrosProperty.h"
#include "profiles/properties/macros/MacrosPropertyResolver.h"

#include <QSet>

NV_LOGGING_CATEGORY(lcKeyBindingsResolver, "profile.prop_resolver.key_bindings")

namespace Profiles {

using DeviceProtocol::Bindings::BindingsHash;
using KeyBindings::Binding;
using KeyBindings::Bindings;

KeyBindingsPropertyResolver::KeyBindingsPropertyResolver(const DeviceControllerPtr &dev, QObject *parent)
    : PropertyResolverBase(dev, parent)
{
}

KeyBindingsPropertyResolver::~KeyBindingsPropertyResolver() = default;

QString KeyBindingsPropertyResolver::propertyName() const
{
    return QStringLiteral("KeyBindingsProperty");
}

bool KeyBindingsPropertyResolver::hasConflict(const Profile &profile) const
{
    const auto feature = activeFeature();
    if (!feature) {
        qCWarning(lcKeyBindingsResolver) << "Skipped comparing key bindings:" << device()
                                         << "has no key-binding feature.";
        return false;
    }
    const auto sub = comparedSubproperty(profile);
    NV_ASSERT(sub, QString());
    const BindingsHash onDevice = feature->bindings();
    for (const auto layer : sub->supportedLayers()) {
        if (!bindingsEqual(profile, sub->bindings(layer), onDevice.value(layer))) {
            qCInfo(lcKeyBindingsResolver) << "Layer" << layer << "differs between" << device() << "and profile"
                                          << profile.name();
            return true;
        }
    }
    return false;
}

void KeyBindingsPropertyResolver::importFromDevice(Profile &profile)
{
    const auto feature = activeFeature();
    if (!feature) {
        qCWarning(lcKeyBindingsResolver) << "Skipped importing key bindings:" << device()
                                         << "has no key-binding feature.";
        return;
    }
    const auto sub = subproperty(profile);
    NV_ASSERT(sub, QString());
    const BindingsHash onDevice = feature->bindings();
    for (const auto layer : sub->supportedLayers())
        sub->setBindings(layer, onDevice.value(layer));
}

std::shared_ptr<DeviceProtocol::IBindings> KeyBindingsPropertyResolver::activeFeature() const
{
    return deviceFeature<DeviceProtocol::IBindings>(DeviceManifest::FeatureId::KeyBinding);
}

std::shared_ptr<KeyBindingsSubproperty> KeyBindingsPropertyResolver::subproperty(Profile &profile) const
{
    return profile.subproperty<KeyBindingsProperty>(device());
}

std::shared_ptr<KeyBindingsSubproperty> KeyBindingsPropertyResolver::comparedSubproperty(const Profile &profile) const
{
    const QString key = subpropertyKey(device());
    if (const auto property =
            std::dynamic_pointer_cast<KeyBindingsProperty>(profile.findProperty(typeid(KeyBindingsProperty))))
        return property->keyBindings(key);
    // A profile that never held key bindings holds the model's defaults;
    // comparing does not add the property to it.
    KeyBindingsProperty defaults;
    return defaults.keyBindings(key);
}

std::shared_ptr<MacrosSubproperty> KeyBindingsPropertyResolver::macrosSubproperty(const Profile &profile) const
{
    // Without a macros entry for the model the profile holds no macros.
    return storedSubproperty<MacrosProperty>(profile);
}

bool KeyBindingsPropertyResolver::bindingsEqual(const Profile &profile, const Bindings &profileLayer,
                                                const Bindings &deviceLayer) const
{
    // Every key either side names; a key without entry keeps its default.
    QSet<DeviceKey::Id> keys(profileLayer.keyBegin(), profileLayer.keyEnd());
    for (auto it = deviceLayer.keyBegin(); it != deviceLayer.keyEnd(); ++it)
        keys.insert(*it);
    for (const DeviceKey::Id key : keys) {
        if (!bindingEqual(profile, profileLayer.value(key), deviceLayer.value(key)))
            return false;
    }
    return true;
}

bool KeyBindingsPropertyResolver::bindingEqual(const Profile &profile, const Binding &profileBinding,
                                               const Binding &deviceBinding) const
{
    if (DeviceProtocol::Bindings::bindingFunction(profileBinding)
        != DeviceProtocol::Bindings::bindingFunction(deviceBinding))
        return false;
    if (DeviceProtocol::Bindings::bindingFunction(profileBinding) == KeyBindings::BindingFunction::Macro)
        return macroBindingsEqual(profile, profileBinding, deviceBinding);
    // Same alternative, and the fields that matter for its action.
    return profileBinding == deviceBinding;
}

bool KeyBindingsPropertyResolver::macroBindingsEqual(const Profile &profile, const Binding &profileBinding,
                                                     const Binding &deviceBinding) const
{
    const auto feature = deviceFeature<DeviceProtocol::IMacros>(DeviceManifest::FeatureId::Macros);
    if (!feature) {
        qCWarning(lcKeyBindingsResolver) << device() << "reports a macro binding without a macros feature.";
        return false;
    }
    const auto macros = macrosSubproperty(profile);
    const QUuid profileId = macroId(profileBinding);
    if (!macros || !macros->containsMacro(profileId)) {
        qCWarning(lcKeyBindingsResolver) << "Profile" << profile.name() << "has binding with invalid MacroId"
                                         << profileId;
        return false;
    }
    const QUuid deviceId = macroId(deviceBinding);
    const QList<DeviceProtocol::Macros::Macro> deviceMacros = feature->macros();
    const auto found = std::find_if(deviceMacros.cbegin(), deviceMacros.cend(),
                                    [&](const DeviceProtocol::Macros::Macro &macro) { return macro.id == deviceId; });
    // The device's answer is outside data: a binding to a macro it does not
    // list is a difference.
    if (found == deviceMacros.cend()) {
        qCWarning(lcKeyBindingsResolver) << device() << "has binding with unlisted MacroId" << deviceId;
        return false;
    }
    return MacrosPropertyResolver::sameContent(macros->macro(profileId), *found);
}

QUuid KeyBindingsPropertyResolver::macroId(const Binding &binding)
{
    const auto *macro = std::get_if<DeviceProtocol::Bindings::MacroBinding>(&binding.impl);
    NV_ASSERT(macro, QString());
    return macro->macroId;
}

} // namespace Profiles
